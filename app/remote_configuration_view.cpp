/*
 * Shows what the game would make of its remotely served ad switches and promotion documents, as
 * JSON or as an HTML page. Handle picks the form by path; both come from Report, which runs
 * AdConfiguration once and PromotionList for each configured list. Those fetch their documents
 * through Read, straight from the site's files, and pass them to the game's own readers. Failures
 * do not stop the report: they are gathered as problem texts beside whatever could be read. The
 * methods are const and keep no results, so each request reads the documents again.
 */
#include "app/remote_configuration_view.h"

#include "ads/ads_to_show_flag_struct_list.h"
#include "core/system/application.h"
#include "core/storage/durable_file.h"
#include "core/storage/settings.h"
#include "core/graphics/texture2d.h"
#include "platform/analytics/analytics_dashboard.h"
#include "platform/server/content_address.h"
#include "platform/server/static_site.h"
#include "promo/promo_documents.h"
#include "promo/promo_download.h"

#include <utility>
#include <vector>

namespace game {

namespace {

using platform::AnalyticsDashboard;

// A missing member and one that is not text both give an empty string, which Read later reports as
// having no address.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The members of a promotion document as its reader takes them: an empty one keeps what the
// game had before.
nlohmann::json Members(const std::vector<std::pair<const char*, std::string>>& members, nlohmann::json& problems,
                       const std::string& document) {
    // An empty value is still stored in the result, so the member shows up in the table as well as
    // among the problems.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, value] : members) {
        out[name] = value;
        if (value.empty()) problems.push_back(document + ": " + name + " is missing or not text; the game keeps what it showed before");
    }
    return out;
}

// Strings are returned bare because dump() would put them in quotes. The result is not yet escaped
// for HTML; Table does that.
std::string Cell(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "-";
    return value.dump();
}

// Expects an array of strings, since get throws on any other type. The texts can quote addresses
// and document contents, so each one is escaped.
std::string Problems(const nlohmann::json& problems) {
    if (problems.empty()) return "<p class=\"fine\">No problems.</p>";
    std::string html = "<ul class=\"problem\">";
    for (const auto& problem : problems) html += "<li>" + AnalyticsDashboard::Escape(problem.get<std::string>()) + "</li>";
    return html + "</ul>";
}

// Rows of objects as a table, the columns those of the first row.
std::string Table(const std::string& id, const nlohmann::json& rows) {
    // front() below needs at least one row, so an empty array has to leave here.
    if (rows.empty()) return "<p>none</p>";
    std::string html = "<table id=\"" + id + "\"><thead><tr>";
    for (const auto& [key, value] : rows.front().items()) html += "<th>" + AnalyticsDashboard::Escape(key) + "</th>";
    html += "</tr></thead><tbody>";
    for (const auto& row : rows) {
        html += "<tr>";
        // Cells follow the row's own members in key order, and data-key names the member a cell
        // belongs to.
        for (const auto& [key, value] : row.items())
            html += "<td data-key=\"" + AnalyticsDashboard::Escape(key) + "\">" + AnalyticsDashboard::Escape(Cell(value)) + "</td>";
        html += "</tr>";
    }
    return html + "</tbody></table>";
}

}  // namespace

RemoteConfigurationView::RemoteConfigurationView(std::filesystem::path siteRoot, Game game, std::string adConfigurationUrl,
                                                 nlohmann::json promotion)
    : siteRoot_(std::move(siteRoot)),
      game_(std::move(game)),
      adConfigurationUrl_(std::move(adConfigurationUrl)),
      promotion_(std::move(promotion)) {}

RemoteConfigurationView::Game RemoteConfigurationView::GameOf(const engine::Settings& settings) {
    // The identifier selects the ad records that concern this game; the version is compared with a
    // matching record's BundleVersionCode.
    return {settings.Read<std::string>("application.identifier"), settings.Read<std::string>("application.version")};
}

// An empty problem is the sign of success, so callers test it before using text. The text alone
// cannot tell, as it is empty after a failure and could be empty for a file that was read.
RemoteConfigurationView::Document RemoteConfigurationView::Read(const std::string& address) const {
    Document document{address, {}, {}};
    const std::string_view placeholder = platform::ContentAddress::kPlaceholder;
    if (address.empty()) {
        document.problem = "no address: the game fetches nothing";
        return document;
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that does not scan the whole address.
    if (address.rfind(placeholder, 0) != 0) {
        document.problem = "served elsewhere (" + address + "); this view reads only the content server's own documents";
        return document;
    }
    std::string path = address.substr(placeholder.size());
    // Without a question mark find gives npos and substr keeps the whole path. With one,
    // "/ads.json?t=5" becomes "/ads.json".
    path = path.substr(0, path.find('?'));  // the game adds the time as a query: same document
    const platform::StaticSite::Lookup lookup = platform::StaticSite(siteRoot_).Find(path);
    // The lookup's status goes into the message, so the reader sees the answer a request for this
    // path would get.
    if (!lookup.file) {
        document.problem = "the content server answers " + std::to_string(lookup.status) + " for " + path;
        return document;
    }
    const auto text = engine::DurableFile::Read(*lookup.file);
    if (!text) document.problem = "cannot be read: " + lookup.file->string();
    else document.text = *text;
    return document;
}

nlohmann::json RemoteConfigurationView::AdConfiguration() const {
    const std::string& identifier = game_.identifier;
    const std::string& version = game_.version;
    nlohmann::json out{{"address", adConfigurationUrl_}, {"records", nlohmann::json::array()}};
    nlohmann::json problems = nlohmann::json::array();
    const Document document = Read(adConfigurationUrl_);
    if (!document.problem.empty()) problems.push_back(document.problem);
    std::string error;
    // Parsing is tried only after a successful read, so a document that could not be read is
    // reported once, with the reason from Read, and not a second time as malformed.
    const auto list = document.problem.empty() ? AdsToShowFlagStructList::FromJson(document.text, error) : std::nullopt;
    if (document.problem.empty() && !list) problems.push_back("the document is " + error + "; nothing applied");
    int matching = 0;
    if (list) {
        for (size_t index = 0; index < list->AdIds.size(); ++index) {
            const AdsToShowFlagStruct& r = list->AdIds[index];
            // BundleId is optional, and an empty optional never equals a string, so a record
            // without one does not match even an empty identifier.
            const bool matches = r.BundleId == identifier;
            const bool versionOff = matches && r.BundleVersionCode == version;
            // The bool adds 1 or 0. The total decides below between no match, one match and
            // several.
            matching += matches;
            // Records of other games are listed too, with matches false. An absent BundleId or
            // BundleVersionCode becomes null, which Cell prints as a dash. Page takes its rows
            // from the first record's members, so each record has to carry the same set.
            nlohmann::json record{
                {"record", index}, {"BundleId", r.BundleId ? nlohmann::json(*r.BundleId) : nlohmann::json()},
                {"matches", matches}, {"BundleVersionCode", r.BundleVersionCode ? nlohmann::json(*r.BundleVersionCode) : nlohmann::json()},
                {"everyAdOffForThisVersion", versionOff}, {"ShowAdsFlag", r.ShowAdsFlag},
                {"DoShowMediatedBanner", r.DoShowMediatedBanner}, {"DoShowMediatedAppOpen", r.DoShowMediatedAppOpen},
                {"DoShowAppOpenAfterAd", r.DoShowAppOpenAfterAd}, {"ShowCustomNativeAdsFlag", r.ShowCustomNativeAdsFlag},
                {"ShowBannerAdsFlag", r.ShowBannerAdsFlag}, {"ShowAppOpenAdsFlag", r.ShowAppOpenAdsFlag},
                {"ShowRewardedAdsFlag", r.ShowRewardedAdsFlag}, {"ShowInGameAds", r.ShowInGameAds},
                {"IsAdmobLimited", r.IsAdmobLimited}, {"DoShowAdsOnVehiclePickup", r.DoShowAdsOnVehiclePickup},
                {"InGameAdsDelayTime", r.InGameAdsDelayTime}, {"InterstitialAdDelayTime", r.InterstitialAdDelayTime},
                {"RewardedAdDelayTime", r.RewardedAdDelayTime}};
            if (matches) {
                // In the order the game applies them: it stops at the first that is no whole number.
                for (const char* delay : {"InGameAdsDelayTime", "InterstitialAdDelayTime", "RewardedAdDelayTime"}) {
                    // The delays are text in the document. If the first is "30", the second "x"
                    // and the third "y", only the second is reported, because the loop breaks
                    // there just as the game stops applying.
                    if (AdsToShowFlagStruct::ParseWholeNumber(record[delay].get<std::string>())) continue;
                    problems.push_back("record " + std::to_string(index) + ": " + delay + " \"" + record[delay].get<std::string>() +
                                       "\" is not a whole number of seconds; the rest of the document is not applied");
                    break;
                }
                if (versionOff) problems.push_back("record " + std::to_string(index) + ": every ad is off for version " + version);
            }
            // The record is moved from here, so checks that read its members have to come before
            // this line.
            out["records"].push_back(std::move(record));
        }
        // Both counts are judged only when a list was parsed; otherwise an unreadable document
        // would also be reported as having no matching record.
        if (matching == 0) problems.push_back("no record has BundleId " + identifier + ": the game keeps its own switches");
        if (matching > 1) problems.push_back(std::to_string(matching) + " records have BundleId " + identifier + ": each is applied in turn, the last one wins");
    }
    out["problems"] = problems;
    return out;
}

// Checks a picture in the order read, size, decode. Each failure returns at once with loads still
// false, a problem text and whatever was learned up to then; the problem member is absent on
// success, which PromotionList relies on.
nlohmann::json RemoteConfigurationView::Picture(const std::string& address) const {
    nlohmann::json out{{"address", address}, {"loads", false}};
    const Document document = Read(address);
    if (!document.problem.empty()) {
        out["problem"] = document.problem;
        return out;
    }
    PictureLimits limits;
    // A limit missing from the settings keeps the default from PictureLimits. value() needs
    // promotion_ to be a JSON object and throws on other types.
    limits.maxBytes = promotion_.value("maxPictureBytes", limits.maxBytes);
    limits.maxSide = promotion_.value("maxPictureSide", limits.maxSide);
    // Stored before the limit is tested, so a picture that is too large still shows its size.
    out["bytes"] = document.text.size();
    // Tested ahead of decoding, so an oversized file costs no decoding work. A file of exactly
    // maxBytes passes.
    if (document.text.size() > limits.maxBytes) {
        out["problem"] = "larger than promo.maxPictureBytes (" + std::to_string(limits.maxBytes) + " bytes)";
        return out;
    }
    std::string error;
    const auto picture = engine::Texture2D::Decode(std::vector<uint8_t>(document.text.begin(), document.text.end()), limits.maxSide, &error);
    if (!picture) {
        out["problem"] = "does not decode: " + error;
        return out;
    }
    out["loads"] = true;
    // Width comes first: a picture 512 wide and 256 high gives "512 x 256".
    out["size"] = std::to_string(picture->width()) + " x " + std::to_string(picture->height());
    return out;
}

// Collects everything about one list into three arrays. The problems array is shared: the document
// step, the Members calls inside the readers and the picture loop all append to it, so its order
// follows the order of the checks.
nlohmann::json RemoteConfigurationView::PromotionList(const nlohmann::json& list, size_t index) const {
    nlohmann::json problems = nlohmann::json::array();
    nlohmann::json documents = nlohmann::json::array();
    // Common steps for one document: look up its address, read it, parse it and let the given
    // reader turn the JSON into members. The reader gets the display name as well, so that its
    // problems carry the same prefix as those added here.
    auto document = [&](const char* member, auto read) {
        const std::string address = Text(list, member);
        const Document got = Read(address);
        const std::string name = std::string(member) + " document";
        nlohmann::json entry{{"document", member}, {"address", address}};
        if (!got.problem.empty()) {
            problems.push_back(name + ": " + got.problem);
        } else {
            // With exceptions switched off, malformed text yields a discarded value instead of a
            // throw, so one bad document leaves the rest of the list to be checked.
            const auto json = nlohmann::json::parse(got.text, nullptr, false);
            if (json.is_discarded()) problems.push_back(name + " is not JSON; the game keeps what it showed before");
            else entry["members"] = read(json, name);
        }
        // Added even when reading or parsing failed. Such an entry has no members key, and Page
        // tests for that before it lists them.
        documents.push_back(std::move(entry));
    };
    document("links", [&](const nlohmann::json& json, const std::string& name) {
        const Credentials c = Credentials::FromJson(json);
        return Members({{"Gameurl1", c.Gameurl1}, {"Gameurl2", c.Gameurl2}, {"Gameurl3", c.Gameurl3}, {"Gameurl4", c.Gameurl4}}, problems, name);
    });
    document("names", [&](const nlohmann::json& json, const std::string& name) {
        const NamesAndDescription n = NamesAndDescription::FromJson(json);
        return Members({{"GameName1", n.GameName1}, {"GameDesc1", n.GameDesc1}, {"GameName2", n.GameName2}, {"GameDesc2", n.GameDesc2},
                        {"GameName3", n.GameName3}, {"GameDesc3", n.GameDesc3}, {"GameName4", n.GameName4}, {"GameDesc4", n.GameDesc4}},
                       problems, name);
    });
    document("imagePromotion", [&](const nlohmann::json& json, const std::string& name) {
        const ChartBoostCredentials c = ChartBoostCredentials::FromJson(json);
        return Members({{"FirstGameBundleID", c.FirstGameBundleID}, {"Gameurl1", c.Gameurl1}, {"Gameurl2", c.Gameurl2}}, problems, name);
    });
    nlohmann::json pictures = nlohmann::json::array();
    // An icon that is not text is kept with an empty address instead of being skipped. The
    // numbering therefore still matches the list: if the second of three is bad, the third stays
    // "icon 3" and the second is reported as having no address.
    std::vector<std::pair<std::string, std::string>> named;  // what the list calls it, its address
    if (const auto icons = list.find("icons"); icons != list.end() && icons->is_array())
        for (size_t i = 0; i < icons->size(); ++i)
            named.emplace_back("icon " + std::to_string(i + 1), (*icons)[i].is_string() ? (*icons)[i].get<std::string>() : "");
    named.emplace_back("first picture", Text(list, "firstPicture"));
    named.emplace_back("second picture", Text(list, "secondPicture"));
    for (const auto& [name, address] : named) {
        nlohmann::json picture = Picture(address);
        if (picture.contains("problem")) problems.push_back(name + ": " + picture["problem"].get<std::string>());
        nlohmann::json row{{"picture", name}};
        // Merges the findings into the row beside its name, so one table row holds both.
        row.update(picture);
        pictures.push_back(std::move(row));
    }
    // Lists are numbered from 1, unlike the ad records, which carry their index from 0.
    return {{"list", index + 1}, {"documents", documents}, {"pictures", pictures}, {"problems", problems}};
}

// An entry that is not an object is replaced by an empty one, not dropped. It keeps its number and
// appears with its addresses reported as missing. Without a lists array the result is simply an
// empty array.
nlohmann::json RemoteConfigurationView::Report() const {
    nlohmann::json lists = nlohmann::json::array();
    const auto configured = promotion_.find("lists");
    if (configured != promotion_.end() && configured->is_array())
        for (size_t i = 0; i < configured->size(); ++i)
            lists.push_back(PromotionList((*configured)[i].is_object() ? (*configured)[i] : nlohmann::json::object(), i));
    return {{"game", {{"identifier", game_.identifier}, {"version", game_.version}}},
            {"adConfiguration", AdConfiguration()},
            {"promotionLists", lists}};
}

std::string RemoteConfigurationView::Page() const {
    // The page is drawn wholly from the report, so it cannot disagree with the JSON answer built
    // from the same documents.
    const nlohmann::json report = Report();
    std::string html = AnalyticsDashboard::PageStart("Shuttle Trails: remote configuration");
    html += "<p class=\"note\">As this game (" + AnalyticsDashboard::Escape(report["game"]["identifier"].get<std::string>()) +
            ", version " + AnalyticsDashboard::Escape(report["game"]["version"].get<std::string>()) +
            ") reads the documents the content server serves now. Read only.</p>";
    const nlohmann::json& ads = report["adConfiguration"];
    html += "<section><h2>Ad configuration: " + AnalyticsDashboard::Escape(ads["address"].get<std::string>()) + "</h2>" +
            Problems(ads["problems"]);
    // One column a record, one row a switch: the records are wide.
    nlohmann::json rows = nlohmann::json::array();
    // Turns the table on its side. Two records give the columns "member", "record 0" and "record
    // 1", with one row for each member name. The test for emptiness is needed because front() must
    // have an element.
    if (!ads["records"].empty())
        for (const auto& [key, value] : ads["records"].front().items()) {
            nlohmann::json row{{"member", key}};
            for (const auto& record : ads["records"]) row["record " + std::to_string(record["record"].get<int>())] = record[key];
            rows.push_back(std::move(row));
        }
    html += Table("ad-records", rows) + "</section>";
    for (const auto& list : report["promotionLists"]) {
        // The list number ends up in the table ids, which keeps them distinct when several lists
        // share the page.
        const std::string number = std::to_string(list["list"].get<int>());
        html += "<section><h2>Promotion list " + number + "</h2>" + Problems(list["problems"]);
        nlohmann::json addresses = nlohmann::json::array();
        nlohmann::json members = nlohmann::json::array();
        for (const auto& document : list["documents"]) {
            // Addresses and members go into separate tables: a document has one address but
            // several members, and one that failed to load has an address row and no member rows.
            addresses.push_back({{"document", document["document"]}, {"address", document["address"]}});
            if (document.contains("members"))
                for (const auto& [key, value] : document["members"].items())
                    members.push_back({{"document", document["document"]}, {"member", key}, {"value", value}});
        }
        html += "<h3>Documents</h3>" + Table("promo-documents-" + number, addresses) + Table("promo-members-" + number, members);
        html += "<h3>Pictures</h3>" + Table("promo-pictures-" + number, list["pictures"]) + "</section>";
    }
    return html + AnalyticsDashboard::PageEnd();
}

// The method is checked before the path, so a POST to an unknown path gets 405, not 404. HEAD gets
// the same answer as GET here, body included. Paths must match exactly, and errors are JSON even
// for a reader who wanted the page.
platform::HttpAnswer RemoteConfigurationView::Handle(const platform::HttpExchange& exchange) const {
    if (exchange.method != "GET" && exchange.method != "HEAD")
        return {405, "application/json", nlohmann::json{{"error", "only GET and HEAD are answered"}}.dump()};
    if (exchange.path == kApiPath) return {200, "application/json", Report().dump()};
    if (exchange.path == kPagePath) return {200, "text/html; charset=utf-8", Page()};
    return {404, "application/json", nlohmann::json{{"error", "no such view"}}.dump()};
}

}  // namespace game
