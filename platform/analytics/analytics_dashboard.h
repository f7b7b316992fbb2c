#pragma once

#include "platform/analytics/analytics_tally.h"
#include "platform/server/http_route.h"

#include <filesystem>
#include <string>

namespace platform {

// The operators' page of the content server, at /dashboard/: what players did, from the
// collector's file, as charts (SVG drawn here; the page loads nothing else and runs no
// script) with their numbers in tables, filtered by mode and days. The JSON behind each
// chart is at /dashboard/api/{overview,sessions,funnel,ads,events}. Everything that came
// from the analytics is escaped before it reaches the page.
class AnalyticsDashboard {
public:
    static constexpr const char* kPath = "/dashboard";

    explicit AnalyticsDashboard(std::filesystem::path collectedFile) : tally_(std::move(collectedFile)) {}

    HttpAnswer Handle(const HttpExchange& exchange);
    static HttpRoute MakeRoute(std::filesystem::path collectedFile);

    // Text as HTML shows it: & < > " ' escaped.
    static std::string Escape(const std::string& text);
    // The start of a page of the operators' pages (style, title, the links between them)
    // and its end; the other pages of /dashboard/ share them.
    static std::string PageStart(const std::string& title);
    static std::string PageEnd();

private:
    std::string Page(const AnalyticsTally::Filter& filter) const;

    AnalyticsTally tally_;
};

}  // namespace platform
