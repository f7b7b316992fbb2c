/*
 * Puts a single HttpRoute behind a real loopback server, so that a test can reach it over HTTP.
 * Each matching GET or POST is turned into an HttpExchange, passed to the route, and the route's
 * answer is copied into the httplib response.
 */
#pragma once

#include "platform/server/http_route.h"
#include "tests/support/loopback_http_server.h"

#include <memory>
#include <string>

namespace platform::test {

// A loopback server that hands every request under `prefix` to one route, as the content
// server does.
class RouteServer {
public:
    RouteServer(const std::string& prefix, HttpRoute route)
        : server_([prefix, route](httplib::Server& s) {
              // Holds its own copy of the route, because requests arrive after the constructor's
              // arguments are gone.
              auto forward = [route](const httplib::Request& request, httplib::Response& response) {
                  HttpExchange exchange{request.method, request.path, {}, request.body};
                  // When a parameter is repeated, the last value stays.
                  for (const auto& [name, value] : request.params) exchange.query[name] = value;
                  const HttpAnswer answer = route(exchange);
                  response.status = answer.status;
                  response.set_content(answer.body, answer.contentType);
              };
              const std::string pattern = prefix + ".*";
              s.Get(pattern, forward);
              s.Post(pattern, forward);
          }) {}

    std::string Url(const std::string& path) const { return server_.Url(path); }
    std::string base() const { return server_.Url(""); }

private:
    engine::test::LoopbackHttpServer server_;
};

}  // namespace platform::test
