/*
 * Answers the dashboard's HTTP requests with an HTML page or with the JSON behind it. Handle
 * checks the method and the filter, refreshes the tally and then picks a view by path; Page reads
 * each view of the tally once and feeds the same JSON to a chart and a table, so the two agree.
 * BarChart, Table and Section build HTML by joining strings, so text from the data must pass
 * through Escape exactly once on its way in. Colours, table ids and column keys go in unescaped
 * and have to be constants of the code.
 */
#include "platform/analytics/analytics_dashboard.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

namespace {

// "2026-12-24": four digits, a dash, two, a dash, two.
bool IsDay(const std::string& text) {
    if (text.size() != 10) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return false;
    }
    return true;
}

HttpAnswer Error(int status, const std::string& message) {
    return {status, "application/json", nlohmann::json{{"error", message}}.dump()};
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", decimals, value);
    return text;
}

struct Series {
    std::string name;
    std::string colour;
};

// Values are matched to the chart's series by position, so their order here must follow the order
// of the Series list; BarChart stops at the shorter of the two.
struct BarRow {
    std::string label;
    std::vector<double> values;  // one a series
};

// An axis label that leaves room for its neighbours; the bar's tooltip has it whole. Cut
// at a character's start, so UTF-8 stays whole.
std::string ShortLabel(const std::string& label) {
    constexpr size_t kLongest = 16;
    if (label.size() <= kLongest) return label;
    // The label is longer than 16 bytes here, so label[cut] exists. Bytes of the form 10xxxxxx
    // continue a UTF-8 character: with a two-byte character at 15 and 16, cut steps back to 15 and
    // the whole character is left out.
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(label[cut]) & 0xC0) == 0x80) --cut;
    return label.substr(0, cut) + "\u2026";
}

// Grouped bars, one group a row, as an inline SVG; labels are escaped.
std::string BarChart(const std::string& title, const std::vector<Series>& series, const std::vector<BarRow>& rows) {
    // Sizes in pixels. A group of three series takes 14 * 3 + 18 = 60, so five rows make the
    // picture 40 + 300 = 340 wide, while three rows would give 220 and get the minimum of 240.
    const int barWidth = 14, gap = 18, height = 160, top = 10, labelSpace = 46;
    const int groupWidth = barWidth * static_cast<int>(series.size()) + gap;
    const int width = std::max(240, 40 + groupWidth * static_cast<int>(rows.size()));
    // One scale serves every series of the chart, so a series of large values flattens the others.
    // It stays 0 with no rows or only zeros, which the bar height below allows for.
    double most = 0;
    for (const BarRow& row : rows)
        for (double value : row.values) most = std::max(most, value);
    std::string svg = "<svg class=\"chart\" role=\"img\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(top + height + labelSpace) + "\" aria-label=\"" + AnalyticsDashboard::Escape(title) + "\">";
    svg += "<line x1=\"30\" y1=\"" + std::to_string(top + height) + "\" x2=\"" + std::to_string(width) + "\" y2=\"" +
           std::to_string(top + height) + "\" stroke=\"#888\"/>";
    svg += "<text x=\"2\" y=\"" + std::to_string(top + 8) + "\" class=\"axis\">" + Fixed(most, most < 10 ? 2 : 0) + "</text>";
    if (rows.empty()) svg += "<text x=\"40\" y=\"80\" class=\"axis\">no data</text>";
    for (size_t r = 0; r < rows.size(); ++r) {
        const int x0 = 40 + static_cast<int>(r) * groupWidth;
        for (size_t s = 0; s < series.size() && s < rows[r].values.size(); ++s) {
            const double value = rows[r].values[s];
            // Rounded to the nearest pixel: 3 where the most is 7 comes to 68.57, so 69 of the
            // 160. With most at 0 there is nothing to divide by, and the bars get no height.
            const int bar = most > 0 ? static_cast<int>(value / most * height + 0.5) : 0;
            // SVG counts y downwards, so a bar of 69 starts at 10 + 160 - 69 = 101 and ends on the
            // base line at 170. It is drawn 2 pixels narrower than its slot, which parts it from
            // its neighbour.
            svg += "<rect x=\"" + std::to_string(x0 + static_cast<int>(s) * barWidth) + "\" y=\"" +
                   std::to_string(top + height - bar) + "\" width=\"" + std::to_string(barWidth - 2) + "\" height=\"" +
                   std::to_string(bar) + "\" fill=\"" + series[s].colour + "\"><title>" +
                   AnalyticsDashboard::Escape(rows[r].label + ", " + series[s].name + ": " + Fixed(value, value == static_cast<long>(value) ? 0 : 4)) +
                   "</title></rect>";
        }
        // The rotation takes the label's own start as its centre; without it SVG would turn the
        // text about the corner of the picture and move it away from its group.
        svg += "<text x=\"" + std::to_string(x0) + "\" y=\"" + std::to_string(top + height + 14) +
               "\" class=\"label\" transform=\"rotate(20 " + std::to_string(x0) + " " + std::to_string(top + height + 14) +
               ")\">" + AnalyticsDashboard::Escape(ShortLabel(rows[r].label)) + "</text>";
    }
    svg += "</svg><p class=\"legend\">";
    for (const Series& s : series)
        svg += "<span><i style=\"background:" + s.colour + "\"></i>" + AnalyticsDashboard::Escape(s.name) + "</span>";
    return svg + "</p>";
}

// A table of the JSON rows, the columns in the order given; every cell escaped.
std::string Table(const std::string& id, const std::vector<std::pair<std::string, std::string>>& columns,
                  const nlohmann::json& rows) {
    std::string html = "<table id=\"" + id + "\"><thead><tr>";
    for (const auto& [key, heading] : columns) html += "<th>" + AnalyticsDashboard::Escape(heading) + "</th>";
    html += "</tr></thead><tbody>";
    for (const auto& row : rows) {
        html += "<tr>";
        for (const auto& [key, heading] : columns) {
            // at throws when a row lacks the key, so each column key must be a member of every
            // row.
            const auto& cell = row.at(key);
            // A string is taken as it is, since dump would put quotes round it. Fractions keep six
            // decimals for revenue, where amounts can be tiny, and are rounded to whole numbers
            // elsewhere: 75.6 play seconds show as 76.
            const std::string text = cell.is_string()           ? cell.get<std::string>()
                                     : cell.is_number_float()   ? Fixed(cell.get<double>(), key == "revenue" ? 6 : 0)
                                                                : cell.dump();
            html += "<td data-key=\"" + key + "\">" + AnalyticsDashboard::Escape(text) + "</td>";
        }
        html += "</tr>";
    }
    if (rows.empty()) html += "<tr><td colspan=\"" + std::to_string(columns.size()) + "\">none</td></tr>";
    return html + "</tbody></table>";
}

// Only the title is escaped: chart and table are finished HTML, and escaping them again would show
// their tags as text.
std::string Section(const std::string& title, const std::string& chart, const std::string& table) {
    return "<section><h2>" + AnalyticsDashboard::Escape(title) + "</h2><div class=\"pair\"><div>" + chart +
           "</div><div>" + table + "</div></div></section>";
}

constexpr const char* kStyle =
    "body{font:14px/1.4 sans-serif;margin:20px;color:#222;background:#f6f7f9}"
    "h1{font-size:22px;margin:0 0 8px}h2{font-size:17px;margin:0 0 8px}"
    "section{background:#fff;border-radius:8px;padding:12px 16px;margin:12px 0;box-shadow:0 1px 3px #0002}"
    ".pair{display:flex;gap:24px;flex-wrap:wrap;align-items:flex-start}"
    "table{border-collapse:collapse}td,th{border-bottom:1px solid #ddd;padding:3px 10px;text-align:right}"
    "th:first-child,td:first-child{text-align:left}.axis,.label{font-size:11px;fill:#555}"
    ".legend span{margin-right:12px}.legend i{display:inline-block;width:10px;height:10px;margin-right:4px}"
    "form{display:flex;gap:12px;align-items:end}label{display:flex;flex-direction:column;font-size:12px}"
    ".note{color:#666;font-size:12px}nav a{margin-right:14px}.problem{color:#b00020}.fine{color:#2e7d32}";

}  // namespace

// Goes through the text once, so the ampersand that begins a replacement is not escaped again.
// With both kinds of quote replaced, the result also fits inside a quoted attribute. The bytes of
// multi-byte UTF-8 characters pass unchanged, as none of them equals one of these five characters.
std::string AnalyticsDashboard::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string AnalyticsDashboard::PageStart(const std::string& title) {
    return "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + Escape(title) + "</title><style>" +
           kStyle + "</style></head><body><nav><a href=\"/dashboard/\">Players</a><a href=\"/dashboard/remote\">"
           "Remote configuration</a></nav><h1>" + Escape(title) + "</h1>";
}

std::string AnalyticsDashboard::PageEnd() { return "</body></html>"; }

HttpRoute AnalyticsDashboard::MakeRoute(std::filesystem::path collectedFile) {
    // One dashboard, and so one tally, lives on between requests, kept by the route.
    auto dashboard = std::make_shared<AnalyticsDashboard>(std::move(collectedFile));
    return [dashboard](const HttpExchange& exchange) { return dashboard->Handle(exchange); };
}

HttpAnswer AnalyticsDashboard::Handle(const HttpExchange& exchange) {
    if (exchange.method != "GET" && exchange.method != "HEAD") return Error(405, "only GET and HEAD are answered");
    AnalyticsTally::Filter filter;
    auto take = [&](const char* key, std::string& into) {
        const auto it = exchange.query.find(key);
        if (it != exchange.query.end()) into = it->second;
    };
    take("mode", filter.mode);
    take("from", filter.from);
    take("to", filter.to);
    // Empty days pass: a form submitted with blank dates sends from and to with no value.
    for (const std::string* value : {&filter.from, &filter.to})
        if (!value->empty() && !IsDay(*value)) return Error(400, "from and to are days, as 2026-12-24");
    // Comes after the checks, so a refused method or day costs no refresh, and before the views,
    // since Page reads the tally without refreshing it.
    tally_.Refresh();
    const std::string path = exchange.path;
    if (path == kPath || path == std::string(kPath) + "/")
        return {200, "text/html; charset=utf-8", Page(filter)};
    const std::string api = std::string(kPath) + "/api/";
    // rfind from position 0 can match only at the start, so this tests the prefix:
    // /dashboard/api/ads gives ads. Other paths leave view empty and end at the 404.
    const std::string view = path.rfind(api, 0) == 0 ? path.substr(api.size()) : std::string();
    if (view == "overview") return {200, "application/json", tally_.Overview().dump()};
    if (view == "sessions") return {200, "application/json", tally_.Sessions(filter).dump()};
    if (view == "funnel") return {200, "application/json", tally_.Funnel(filter).dump()};
    if (view == "ads") return {200, "application/json", tally_.Ads(filter).dump()};
    if (view == "events") return {200, "application/json", tally_.Events(filter).dump()};
    return Error(404, "no such dashboard view");
}

std::string AnalyticsDashboard::Page(const AnalyticsTally::Filter& filter) const {
    const nlohmann::json overview = tally_.Overview();
    const nlohmann::json sessions = tally_.Sessions(filter);
    const nlohmann::json funnel = tally_.Funnel(filter);
    const nlohmann::json ads = tally_.Ads(filter);
    const nlohmann::json events = tally_.Events(filter);

    std::string html = PageStart("Shuttle Trails: what players do");
    // The tally has to supply these keys: operator[] on a const json object does not add a missing
    // one, and its behaviour is then undefined.
    html += "<p class=\"note\">From " + Escape(overview["file"].get<std::string>()) + ": " +
            std::to_string(overview["events"].get<int64_t>()) + " events, " +
            std::to_string(overview["unreadableLines"].get<int64_t>()) + " unreadable lines; days " +
            Escape(overview["firstDay"].get<std::string>()) + " to " + Escape(overview["lastDay"].get<std::string>()) +
            " (UTC).</p>";

    // Submitting sends mode, from and to as the query keys that Handle reads, so the names must
    // match there.
    html += "<section><form method=\"get\" action=\"/dashboard/\"><label>Mode<select name=\"mode\"><option value=\"\">every mode</option>";
    for (const auto& mode : overview["modes"]) {
        const std::string name = mode.get<std::string>();
        html += "<option value=\"" + Escape(name) + "\"" + (name == filter.mode ? " selected" : "") + ">" + Escape(name) + "</option>";
    }
    html += "</select></label><label>From<input type=\"date\" name=\"from\" value=\"" + Escape(filter.from) +
            "\"></label><label>To<input type=\"date\" name=\"to\" value=\"" + Escape(filter.to) +
            "\"></label><button type=\"submit\">Show</button></form></section>";

    std::vector<BarRow> dayRows;
    // Seconds become minutes to share a scale with the session count: 900 seconds draw as 15. The
    // table keeps the seconds.
    for (const auto& d : sessions["days"]) dayRows.push_back({d["day"], {d["sessions"].get<double>(), d["playSeconds"].get<double>() / 60}});
    html += Section("Sessions and play time by day (sessions " + std::to_string(sessions["sessions"].get<int>()) +
                        ", play " + Fixed(sessions["playSeconds"].get<double>() / 60, 1) + " min)",
                    BarChart("sessions by day", {{"sessions", "#3b7dd8"}, {"play minutes", "#f2a93b"}}, dayRows),
                    Table("sessions", {{"day", "day"}, {"sessions", "sessions"}, {"playSeconds", "play seconds"}}, sessions["days"]));

    // Mode and level together name a row, which tells apart levels of the same name in two modes.
    // The three values follow the order of the series below: started, completed, failed.
    std::vector<BarRow> levelRows;
    for (const auto& l : funnel["levels"])
        levelRows.push_back({l["mode"].get<std::string>() + " " + l["level"].get<std::string>(),
                             {l["started"].get<double>(), l["completed"].get<double>(), l["failed"].get<double>()}});
    html += Section("Level funnel" + (filter.mode.empty() ? std::string() : " (" + filter.mode + ")"),
                    BarChart("level funnel", {{"started", "#3b7dd8"}, {"completed", "#3bb273"}, {"failed", "#e15759"}}, levelRows),
                    Table("funnel", {{"mode", "mode"}, {"level", "level"}, {"started", "started"}, {"completed", "completed"},
                                     {"failed", "failed"}, {"stoppedHere", "stopped here"}},
                          funnel["levels"]));

    // Revenue is only in the heading and the table here; it has a chart of its own below, with a
    // scale of its own.
    std::vector<BarRow> unitRows;
    for (const auto& u : ads["byNetworkAndFormat"])
        unitRows.push_back({u["network"].get<std::string>() + " " + u["format"].get<std::string>(), {u["impressions"].get<double>()}});
    html += Section("Ad impressions by network and format (" + std::to_string(ads["impressions"].get<int>()) +
                        ", revenue " + Fixed(ads["revenue"].get<double>(), 6) + " USD)",
                    BarChart("impressions", {{"impressions", "#8e6bd8"}}, unitRows),
                    Table("ads", {{"network", "network"}, {"format", "format"}, {"impressions", "impressions"}, {"revenue", "revenue (USD)"}},
                          ads["byNetworkAndFormat"]));
    std::vector<BarRow> revenueRows;
    for (const auto& d : ads["byDay"]) revenueRows.push_back({d["day"], {d["revenue"].get<double>()}});
    html += Section("Ad revenue by day", BarChart("revenue by day", {{"revenue (USD)", "#3bb273"}}, revenueRows),
                    Table("ads-by-day", {{"day", "day"}, {"impressions", "impressions"}, {"revenue", "revenue (USD)"}}, ads["byDay"]));

    std::vector<BarRow> eventRows;
    for (const auto& e : events["events"]) eventRows.push_back({e["name"], {e["count"].get<double>()}});
    html += Section("Other events by name (ads shown, session marks...)", BarChart("events", {{"events", "#f2a93b"}}, eventRows),
                    Table("events", {{"name", "name"}, {"count", "count"}}, events["events"]));
    return html + PageEnd();
}

}  // namespace platform
