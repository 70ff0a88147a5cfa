/*
 * Reads the command line in one pass from left to right into an options object that starts with
 * the defaults. The first bad argument ends the pass with a reason in why; what must be present is
 * checked only after the pass, so the order of the options does not matter and a repeated option
 * keeps its last value.
 */
#include "server/ServerOptions.h"

#include <charconv>

#include "platform/functions/GameServerSettings.h"

namespace server {
namespace {

// The whole text must be the number: "12x", " 12", "+12" and an empty text all give nothing, as
// does a value too large for T.
template <class T>
std::optional<T> Number(const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

const char* ServerOptions::Usage() {
    return "Usage: ashroad-server --port N --state DIR [options]\n"
           "  --port N             listen on port N\n"
           "  --state DIR          the server's folder: its log, and the league's SQLite file\n"
           "  --database URL       keep the league in PostgreSQL (postgresql://user@host/db) or in\n"
           "                       another SQLite file (sqlite:PATH) instead\n"
           "  --host ADDR          listen on ADDR (default 127.0.0.1; 0.0.0.0 behind a balancer)\n"
           "  --idle-exit S        stop after S seconds without a request (default 600; 0: never)\n"
           "  --threads N          connections answered at once (default 128)\n"
           "  --connections N      database connections (default 16)\n"
           "  --forwarded-for      take the caller's address from X-Forwarded-For (behind a balancer)\n"
           "  --no-rate-limits     no limit of races per player or new players per address\n"
           "                       (load tests only)\n"
           "  --help               this text\n";
}

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args, std::string& why) {
    ServerOptions o;
    // Tells a missing --port from a given one without relying on the default of the port field.
    bool havePort = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option. The name in a still refers to the option, which keeps the error
        // messages right.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                why = a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--no-rate-limits") {
            o.rateLimits = false;
        } else if (a == "--forwarded-for") {
            // An option with a value must be named here and also have its own branch below;
            // without one it would fall into the last branch and be read as a count.
            o.forwardedFor = true;
        } else if (a == "--port" || a == "--state" || a == "--database" || a == "--host" || a == "--idle-exit" ||
                   a == "--threads" || a == "--connections") {
            auto v = value();
            if (!v) return std::nullopt;
            if (a == "--port") {
                auto port = platform::GameServerSettings::ParsePort(*v);
                if (!port) {
                    why = "--port needs a port number 1-65535, not '" + *v + "'";
                    return std::nullopt;
                }
                o.port = *port;
                havePort = true;
            } else if (a == "--state") {
                o.state = *v;
            } else if (a == "--database") {
                o.database = *v;
            } else if (a == "--host") {
                o.host = *v;
            } else if (a == "--idle-exit") {
                auto s = Number<double>(*v);
                if (!s || *s < 0) {
                    why = "--idle-exit needs seconds, not '" + *v + "'";
                    return std::nullopt;
                }
                o.idleExitSeconds = *s;
            } else {
                // Only --threads and --connections get here. Both ends of the range are allowed: 1
                // and 4096 pass, 0 and 4097 are refused.
                auto n = Number<int>(*v);
                if (!n || *n < 1 || *n > 4096) {
                    why = a + " needs a count 1-4096, not '" + *v + "'";
                    return std::nullopt;
                }
                (a == "--threads" ? o.threads : o.connections) = *n;
            }
        } else {
            why = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Help needs neither port nor state, so it returns before those checks; a bad argument
    // anywhere on the line has already failed by then.
    if (o.help) return o;
    if (!havePort) {
        why = "--port is missing";
        return std::nullopt;
    }
    if (o.state.empty()) {
        why = "--state is missing";
        return std::nullopt;
    }
    return o;
}

}  // namespace server
