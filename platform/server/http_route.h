#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

// One request as a route of the content server sees it, independent of the HTTP library,
// so the endpoints (ad networks, analytics collector) are plain functions that tests call
// directly and the server only forwards to.
struct HttpExchange {
    std::string method;  // "GET", "HEAD", "POST"
    std::string path;    // without the query, e.g. "/networks/mediation/load"
    std::map<std::string, std::string> query;
    std::string body;
};

struct HttpAnswer {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

using HttpRoute = std::function<HttpAnswer(const HttpExchange&)>;

}  // namespace platform
