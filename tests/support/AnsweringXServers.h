// X servers that answer every ordinary client, each in a way a program's own
// connection before the window system's could upset: a bare server resets
// when its last client leaves (its default), one started with -terminate ends
// then, and one started with an authorization file lets in only clients that
// bring its cookie. Both programs must open their windows on each, the bare
// one start after start.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "XvfbDisplay.h"

namespace testsupport {

struct AnsweringXServerCase {
    const char* name;
    xvfbtest::XvfbOptions options;
    int starts; // back to back, each on the server as the last one left it
    bool needsCookie;
};

inline std::vector<AnsweringXServerCase> AnsweringXServerCases()
{
    xvfbtest::XvfbOptions bare;
    bare.resetWithLastClient = true;
    xvfbtest::XvfbOptions ending;
    ending.endWithLastClient = true;
    ending.resetWithLastClient = true;
    return {
        {"a bare server, which resets when its last client leaves", bare, 10, false},
        {"a server that ends when its last client leaves", ending, 1, false},
        {"a server that needs a cookie", bare, 1, true},
    };
}

// A case's server, running, with the variables a program started on it
// needs: DISPLAY, and XAUTHORITY when it needs a cookie. Not ready when Xvfb
// or xauth is missing.
class AnsweringXServer {
public:
    explicit AnsweringXServer(const AnsweringXServerCase& c)
    {
        xvfbtest::XvfbOptions options = c.options;
        if (c.needsCookie) {
            cookie_ = std::make_unique<xvfbtest::XCookie>(folder_.path().string());
            if (!cookie_->Ready())
                return;
            options.authorizationFile = cookie_->ServerFile();
        }
        server_ = std::make_unique<xvfbtest::XvfbDisplay>("1024x768x24", options);
        if (!server_->Ready())
            return;
        variables_["DISPLAY"] = server_->Name();
        if (cookie_ != nullptr) {
            const std::string client = cookie_->ClientFileFor(server_->Name());
            if (client.empty())
                return;
            variables_["XAUTHORITY"] = client;
        }
        ready_ = true;
    }

    bool Ready() const { return ready_; }
    const std::map<std::string, std::string>& Variables() const { return variables_; }

private:
    TempFolder folder_;
    std::unique_ptr<xvfbtest::XCookie> cookie_;
    std::unique_ptr<xvfbtest::XvfbDisplay> server_;
    std::map<std::string, std::string> variables_;
    bool ready_ = false;
};

// `start` is run for every start of every case, on the case's server, given
// the variables it needs; the test is skipped where Xvfb or xauth is missing.
inline void
ForEachStartOnAnsweringXServers(const std::function<void(const std::map<std::string, std::string>& variables)>& start)
{
    for (const AnsweringXServerCase& c : AnsweringXServerCases()) {
        SCOPED_TRACE(c.name);
        const AnsweringXServer server(c);
        if (!server.Ready())
            GTEST_SKIP() << "Xvfb or xauth is not available";
        for (int n = 1; n <= c.starts; ++n) {
            SCOPED_TRACE("start " + std::to_string(n));
            start(server.Variables());
        }
    }
}

} // namespace testsupport
