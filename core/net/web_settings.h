#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Limits and defaults that every web request of one WebRequestSystem starts from.
struct WebSettings {
    // Seconds; 0 means no limit.
    double connectTimeoutSeconds = 10;
    // Whole-transfer limit in seconds; a request's own timeout, when non-zero, takes its place.
    double timeoutSeconds = 30;
    // A longer response body fails the request; 0 means no limit.
    size_t maxBodyBytes = 32 * 1024 * 1024;
    // Off by default: waiting for "100 Continue" costs a round trip, and some servers
    // and proxies never answer it.
    bool useHttpContinue = false;
    std::string userAgent = "ShuttleTrails/1.0";
    // Connections open at once to one host; further requests wait for a free one, the
    // way browsers pace a burst instead of flooding a server's accept queue. 0 means no limit.
    long maxConnectionsPerHost = 6;
};

}  // namespace engine
