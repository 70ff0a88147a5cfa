#pragma once
// Callable cloud functions: a function is looked up by name and called with one dictionary of
// typed values; the call answers with a task carrying one data value or an error.
#include <memory>
#include <string>
#include <string_view>

#include "platform/common/Task.h"
#include "platform/functions/CallData.h"

namespace platform {

using CallTask = Task<DataValue>;
class Functions;

class HttpsCallable {
public:
    const std::string& Name() const { return name_; }
    // Starts the call at once; the task ends when the server answers, or fails when the transport
    // gives up (the HTTP transport after its call time-out).
    CallTask Call(const CallData& data) const;

private:
    friend class Functions;
    HttpsCallable(std::shared_ptr<Functions> functions, std::string name)
        : functions_(std::move(functions)), name_(std::move(name)) {}
    std::shared_ptr<Functions> functions_;
    std::string name_;
};

// Instances live in a std::shared_ptr (callables keep their service alive).
class Functions : public std::enable_shared_from_this<Functions> {
public:
    virtual ~Functions() = default;

    // The process-wide service: the game server over HTTP at the configured port (started beside
    // the game when none answers), unless another was installed.
    static Functions& Get();
    // Replaces the process-wide service; only between uses (tests).
    static void Install(std::shared_ptr<Functions> functions);

    HttpsCallable GetHttpsCallable(std::string name) {
        return HttpsCallable(shared_from_this(), std::move(name));
    }
    virtual CallTask Call(std::string_view name, const CallData& data) = 0;
};

inline CallTask HttpsCallable::Call(const CallData& data) const {
    return functions_->Call(name_, data);
}

}  // namespace platform
