/*
 * Keeps one process-wide list of named calls and makes each one when its time has come. Schedule
 * appends an entry, the cancel functions only mark entries, and Run gathers the indices of due
 * entries, makes their calls in time order and then erases what is marked. Marking instead of
 * erasing keeps those indices valid while the called methods schedule or cancel.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Entry {
    Ref<Component> owner;
    const Component* ownerKey;  // identity for cancelling, valid or not
    std::string name;
    double start;   // the clock when it was scheduled
    double delay;   // to the first call
    double repeat;  // 0 for a single call
    int64_t calls;  // made so far
    double due;     // the exact time of the next call
    // This is what Run compares with the clock; due only decides the order of calls.
    double dueWithSlack;
    uint64_t order;
    bool cancelled;
};

struct State {
    std::vector<Entry> entries;
    std::vector<size_t> dueScratch;
    uint64_t nextOrder = 1;
    // Set when entries may have been marked, so that Run sweeps even if nothing was due.
    bool dirty = false;
};

State& S() {
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static State* s = new State();
    return *s;
}

// The next call: the first time plus whole repeats, so rounding never piles up.
void SetNextDue(Entry& e) {
    // Start 10, delay 2 and repeat 0.5 after three calls give a span of 3.5 and a due time of
    // 13.5.
    const double span = e.delay + static_cast<double>(e.calls) * e.repeat;
    e.due = e.start + span;
    e.dueWithSlack = Time::DueExact(e.start, span);
}

}  // namespace

void DelayedCalls::Schedule(Component* owner, const std::string& name, float delay, float repeat) {
    auto& s = S();
    Entry e{Ref<Component>(owner), owner, name, Time::time(), Time::Seconds(std::max(0.0f, delay)),
            Time::Seconds(std::max(0.0f, repeat)), 0, 0.0, 0.0, s.nextOrder++, false};
    SetNextDue(e);
    s.entries.push_back(std::move(e));
}

void DelayedCalls::Cancel(const Component* owner, const std::string& name) {
    for (auto& e : S().entries) {
        if (e.ownerKey == owner && e.name == name) e.cancelled = true;
    }
    S().dirty = true;
}

void DelayedCalls::CancelAll(const Component* owner) {
    for (auto& e : S().entries) {
        if (e.ownerKey == owner) e.cancelled = true;
    }
    S().dirty = true;
}

bool DelayedCalls::IsPending(const Component* owner, const std::string& name) {
    for (auto& e : S().entries) {
        // An entry whose owner is gone no longer counts, even before Run sweeps it out.
        if (!e.cancelled && e.ownerKey == owner && e.name == name && e.owner) return true;
    }
    return false;
}

bool DelayedCalls::IsPending(const Component* owner) {
    for (auto& e : S().entries) {
        if (!e.cancelled && e.ownerKey == owner && e.owner) return true;
    }
    return false;
}

void DelayedCalls::Run() {
    auto& s = S();
    if (s.entries.empty()) return;
    const double now = Time::time();
    auto& due = s.dueScratch;
    due.clear();
    // Entries scheduled by the calls below are not in this list, so even one with zero delay waits
    // for the next Run.
    for (size_t i = 0; i < s.entries.size(); ++i) {
        const Entry& e = s.entries[i];
        if (!e.cancelled && e.dueWithSlack <= now) due.push_back(i);
    }
    if (!due.empty()) {
        std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
            const Entry& x = s.entries[a];
            const Entry& y = s.entries[b];
            return x.due != y.due ? x.due < y.due : x.order < y.order;
        });
        // Calls may schedule or cancel others: entries are re-read by index each time.
        for (size_t index : due) {
            // A repeating call that fell behind catches up here, at most 1000 times per Run; the
            // rest stays due for the next one.
            for (int guard = 0; guard < 1000; ++guard) {
                Entry& e = s.entries[index];
                if (e.cancelled || e.dueWithSlack > now) break;
                Component* owner = e.owner.Get();
                if (!owner) {
                    e.cancelled = true;
                    break;
                }
                // The name is copied and the entry updated before the call, because the method may
                // schedule and so move the vector's elements, leaving e dangling.
                std::string name = e.name;
                if (e.repeat > 0.0) {
                    ++e.calls;
                    SetNextDue(e);
                } else {
                    e.cancelled = true;
                }
                owner->CallMethod(name);
            }
        }
        s.dirty = true;
    }
    if (s.dirty) {
        s.entries.erase(std::remove_if(s.entries.begin(), s.entries.end(),
                                       [](const Entry& e) { return e.cancelled || !e.owner; }),
                        s.entries.end());
        s.dirty = false;
    }
}

void DelayedCalls::Clear() {
    S().entries.clear();
    S().dirty = false;
}

int DelayedCalls::Count() {
    int n = 0;
    for (auto& e : S().entries) {
        if (!e.cancelled && e.owner) ++n;
    }
    return n;
}

}  // namespace engine
