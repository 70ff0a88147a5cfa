#pragma once
// Listener lists of the widgets (a button's onClick, a slider's onValueChanged).
//
// AddListener is for callbacks that live with the widget (a view wiring its own buttons);
// Subscribe hands out a subscription that unregisters itself when it dies, for listeners that
// can go away first. A listener that throws is logged and the others still run.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class UiSubscription {
public:
    UiSubscription() = default;
    explicit UiSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~UiSubscription() { Reset(); }
    UiSubscription(UiSubscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    UiSubscription& operator=(UiSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    UiSubscription(const UiSubscription&) = delete;
    UiSubscription& operator=(const UiSubscription&) = delete;

    void Reset() {
        if (cancel_) std::exchange(cancel_, nullptr)();
    }

private:
    std::function<void()> cancel_;
};

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    // A copied widget starts with no listeners of its own.
    UiEvent(const UiEvent&) : list_(std::make_shared<List>()) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        int id = list_->nextId++;
        list_->entries.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        auto& e = list_->entries;
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it->first == id) {
                e.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() { list_->entries.clear(); }
    int ListenerCount() const { return static_cast<int>(list_->entries.size()); }

    [[nodiscard]] UiSubscription Subscribe(Listener listener) {
        int id = AddListener(std::move(listener));
        std::weak_ptr<List> weak = list_;
        return UiSubscription([weak, id] {
            if (auto list = weak.lock()) {
                auto& e = list->entries;
                for (auto it = e.begin(); it != e.end(); ++it) {
                    if (it->first == id) {
                        e.erase(it);
                        break;
                    }
                }
            }
        });
    }

    // Listeners added or removed by a listener take effect from the next call.
    void Invoke(Args... args) const {
        if (list_->entries.empty()) return;
        auto keepAlive = list_;
        auto copy = list_->entries;
        for (auto& [id, fn] : copy) {
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("UI listener failed: ") + e.what());
            }
        }
    }

private:
    struct List {
        int nextId = 1;
        std::vector<std::pair<int, Listener>> entries;
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace engine
