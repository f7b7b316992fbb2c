#pragma once

#include "platform/ads/ad_network_route.h"
#include "platform/server/http_route.h"
#include "tests/platform/ads/shipped_ad_network_file.h"
#include "tests/support/loopback_http_server.h"

#include <httplib.h>

#include <memory>
#include <string>

namespace platform::test {

// Forwards every request under `prefix` to `route`, as the content server does.
inline void ServeRoute(httplib::Server& server, const std::string& prefix, HttpRoute route) {
    server.Get(prefix + "/.*", [route](const httplib::Request& request, httplib::Response& response) {
        HttpExchange exchange{request.method, request.path, {}, request.body};
        for (const auto& [name, value] : request.params) exchange.query[name] = value;
        HttpAnswer answer = route(exchange);
        response.status = answer.status;
        if (answer.status != 204) response.set_content(answer.body, answer.contentType);
    });
}

// A loopback server holding both shipped networks at /networks/<name> and the shipped
// pictures at /ads/, as the content server serves them.
class ShippedAdNetworks {
public:
    ShippedAdNetworks()
        : server_([](httplib::Server& server) {
              for (const char* name : {"mediation", "direct"}) {
                  auto network = AdNetworkRoute::FromFile(ShippedAdNetworkFile(name));
                  ServeRoute(server, std::string("/networks/") + name, AdNetworkRoute::Route(network));
              }
              server.set_mount_point("/ads", ST_ASSETS_DIR "/remote/ads");
          }) {}

    std::string Endpoint(const std::string& network) const { return server_.Url("/networks/" + network); }
    engine::test::LoopbackHttpServer& server() { return server_; }

private:
    engine::test::LoopbackHttpServer server_;
};

}  // namespace platform::test
