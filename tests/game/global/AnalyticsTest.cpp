/*
 * The tests check what the analytics service counts as playtime, when it sends a report and what
 * the report holds. Most run a ReportsWorld against a ReportServer on the loopback address: they
 * count time, raise an event such as a transition's end or a loss of focus, wait for the requests
 * to end and read the bodies the server kept. The rest call the service's static helpers directly,
 * for the encoding, the browser families and the client id. Where both exist, the server is made
 * before the world and so outlives it.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/platform/UserFiles.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "ReportServer.hpp"
#include "support/ReportsWorld.hpp"

namespace reports_test {
namespace {

// The playtime of each report the server got, in order.
std::vector<int> playtimes(ReportServer& server) {
  // A body without the field adds no entry, so the result can be shorter than the list of bodies.
  // The seconds are matched as digits only, so for playtime_sec=5.7 this would read 5.
  std::vector<int> out;
  const std::regex field("playtime_sec=([0-9]+)");
  for (const std::string& body : server.bodies()) {
    std::smatch m;
    if (std::regex_search(body, m, field)) out.push_back(std::stoi(m[1]));
  }
  return out;
}

// The whole text must match, in lower case. The third group has to start with 4, the version, and
// the fourth with 8, 9, a or b, the variant.
bool is_uuid_v4(const std::string& id) {
  return std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

// What the player does between reports, and which whole seconds arrive at the receiver.
TEST(Analytics, WhatIsCountedAndWhatIsSent) {
  enum class Do { Count, Transition, FocusOut, FocusIn, Pause, Unpause };
  struct Step {
    Do what;
    // Only Count reads the seconds; the other steps leave them at 0.
    double seconds = 0.0;
  };
  // In the second case 0.8 + 0.4 gives 1.2 s: the report says 1, and the 0.2 s is dropped, not
  // kept, so 0 is left. In the focus case 2.5 s goes out as 2 when focus is lost, the 5 s away
  // adds nothing, the transition without focus therefore sends nothing, and the last 1.5 s goes
  // out as 1.
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> sent;
    double left;  // seconds counted afterwards
  } cases[] = {
      {"under a second sends nothing and keeps counting",
       {{Do::Count, 0.8}, {Do::Transition}},
       {},
       0.8},
      {"those 0.8 s go with the next report",
       {{Do::Count, 0.8}, {Do::Transition}, {Do::Count, 0.4}, {Do::Transition}},
       {1},
       0.0},
      {"the fraction is dropped", {{Do::Count, 5.7}, {Do::Transition}}, {5}, 0.0},
      {"three hours are sent", {{Do::Count, 10800.0}, {Do::Transition}}, {10800}, 0.0},
      {"three hours and a second are not, and the count starts again",
       {{Do::Count, 10801.0}, {Do::Transition}, {Do::Count, 2.0}, {Do::Transition}},
       {2},
       0.0},
      {"time in the pause counts",
       {{Do::Pause}, {Do::Count, 3.0}, {Do::Transition}, {Do::Unpause}},
       {3},
       0.0},
      {"losing focus sends, time without focus does not count",
       {{Do::Count, 2.5}, {Do::FocusOut}, {Do::Count, 5.0}, {Do::Transition}, {Do::FocusIn}, {Do::Count, 1.5},
        {Do::Transition}},
       {2, 1},
       0.0},
      {"a second focus-out sends nothing",
       {{Do::Count, 2.0}, {Do::FocusOut}, {Do::Count, 3.0}, {Do::FocusOut}},
       {2},
       0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportServer server(ReportServer::Mode::Answer);
    ReportsWorld w(server.url());
    ASSERT_TRUE(w.reports->is_on());
    for (const Step& step : c.steps) {
      switch (step.what) {
        case Do::Count: w.count(step.seconds); break;
        case Do::Transition: w.transition_ends(); break;
        case Do::FocusOut: w.focus(false); break;
        case Do::FocusIn: w.focus(true); break;
        case Do::Pause: w.tree().set_paused(true); break;
        case Do::Unpause: w.tree().set_paused(false); break;
      }
    }
    // Requests end some time after the event that sent them, so the server's list is complete only
    // after this wait.
    w.settle_requests();
    EXPECT_EQ(playtimes(server), c.sent);
    // Values such as 0.8 have no exact binary form, so the remainder is compared with a small
    // tolerance.
    EXPECT_NEAR(w.reports->playtime_sec(), c.left, 1e-6);
  }
}

TEST(Analytics, TheReportAsTheReceiverGetsIt) {
  ReportServer server(ReportServer::Mode::Answer);
  ReportsWorld w(server.url());
  w.count(5.7);
  w.transition_ends();
  w.settle_requests();
  ASSERT_EQ(server.bodies().size(), 1u);
  // The full text is compared, which also fixes the order of the fields. The locale and the
  // platform arrive in lower case, and 5.7 s arrives as 5.
  EXPECT_EQ(server.bodies()[0], "user_id=" + w.reports->user_id() + "&locale=en_gb&playtime_sec=5&platform=linux");
  EXPECT_TRUE(is_uuid_v4(w.reports->user_id())) << w.reports->user_id();
  EXPECT_EQ(w.settings_dir.get(AnalyticsSingleton::CLIENT_ID_FILE), w.reports->user_id());
}

TEST(Analytics, BodyIsPercentEncodedAsRfc3986) {
  // Letters, digits and the four marks - . _ ~ are unreserved in the standard and must pass
  // unchanged.
  EXPECT_EQ(AnalyticsSingleton::report_body("ab-c.d_e~f", "ru_ru", 42, "web_android"),
            "user_id=ab-c.d_e~f&locale=ru_ru&playtime_sec=42&platform=web_android");
  // Spaces, line breaks, reserved characters and UTF-8 bytes, in upper-case hexadecimal.
  EXPECT_EQ(AnalyticsSingleton::report_body("a b+c&d=\n", "zh_hant_tw", 7, "Ж"),
            "user_id=a%20b%2Bc%26d%3D%0A&locale=zh_hant_tw&playtime_sec=7&platform=%D0%96");
}

// Off in debug builds, on native phones, and wherever the build names no receiver: no id file,
// no count, nothing sent.
TEST(Analytics, OffLeavesNoTraceAndSendsNothing) {
  const struct {
    const char* name;
    const char* platform;
    bool debug;
    bool endpoint;
  } cases[] = {
      {"debug build", "Linux", true, true},
      {"Android", "Android", false, true},
      {"iOS", "iOS", false, true},
      {"no receiver named", "Windows", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportServer server(ReportServer::Mode::Answer);
    // The feature is set before the world is made, so that the service already starts under it.
    eng::System::set_feature_for_tests("debug", c.debug);
    ReportsWorld w(c.endpoint ? std::optional<std::string>(server.url()) : std::nullopt, c.platform);
    EXPECT_FALSE(w.reports->is_on());
    w.count(5.0);
    w.transition_ends();
    w.focus(false);
    w.settle_requests();
    // Counting connections is stricter than looking at the bodies: not even a connection without a
    // request may be made.
    EXPECT_EQ(server.connections(), 0);
    EXPECT_FALSE(game::ConfigStorage::files().exists(AnalyticsSingleton::CLIENT_ID_FILE));
    EXPECT_EQ(w.reports->playtime_sec(), 0.0);
  }
}

// Several agents carry the words of more than one family, so the order of the checks decides. An
// iPad's also says "like Mac OS X" and must still give ipad. Letter case does not matter, and an
// agent with no known word, such as the CrOS one, gives unknown.
TEST(Analytics, UserAgentFamilies) {
  const struct {
    const char* agent;
    const char* family;
  } cases[] = {
      {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 Chrome/120.0 Safari/537.36", "windows"},
      // A phone's browser names Linux as well: Android comes first.
      {"Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/120.0 Mobile Safari/537.36", "android"},
      // An iPhone's names Mac OS X too.
      {"Mozilla/5.0 (iPhone; CPU iPhone OS 17_2 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148", "iphone"},
      {"Mozilla/5.0 (Macintosh; Intel Mac OS X 14_2) AppleWebKit/605.1.15 Version/17.2 Safari/605.1.15", "macos"},
      {"Mozilla/5.0 (X11; Linux x86_64; rv:121.0) Gecko/20100101 Firefox/121.0", "linux"},
      {"Mozilla/5.0 (iPad; CPU OS 17_2 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148", "ipad"},
      {"mozilla/5.0 (x11; LINUX x86_64)", "linux"},
      {"Mozilla/5.0 (X11; CrOS x86_64 14541.0.0)", "unknown"},
      {"", "unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(AnalyticsSingleton::user_agent_family(c.agent), c.family) << c.agent;
}

// The browser build names the browser's family; outside a page there is no agent to read.
TEST(Analytics, BrowserBuildReportsTheAgentsFamily) {
  // The override is needed while the world starts the service. It is dropped right after that, so
  // later tests in this process do not run as a browser build.
  eng::System::set_feature_for_tests("web", true);
  ReportServer server(ReportServer::Mode::Answer);
  ReportsWorld w(server.url(), "Web");
  eng::System::set_feature_for_tests("web", std::nullopt);
  EXPECT_EQ(w.reports->platform(), "web_unknown");
}

// What an existing id file holds, and which id the reports then carry.
TEST(Analytics, ClientIdFile) {
  // One byte over the limit is the smallest size that must be refused.
  const std::string big(AnalyticsSingleton::CLIENT_ID_MAX_BYTES + 1, 'a');
  // Some literals are split in two because a hex escape takes in every hex digit after it:
  // "\x01cd" would be read as one escape. The text with a NUL is given its length, 5, since
  // otherwise the string would end at the NUL.
  const struct {
    const char* name;
    std::optional<std::string> content;  // none: no file
    bool kept;                           // the content is the id
  } cases[] = {
      {"an id of ours", std::string("0f8fad5b-d9cb-469f-a165-70867728950e"), true},
      {"any text, its line break included", std::string("player one\n"), true},
      {"text in another alphabet", std::string("игрок"), true},
      {"no file", std::nullopt, false},
      {"an empty file", std::string(), false},
      {"a file too large to be an id", big, false},
      {"control bytes", std::string("ab\x01" "cd", 5), false},
      {"a NUL byte", std::string("ab\0cd", 5), false},
      {"bytes that are not UTF-8", std::string("\xff\xfe\x41"), false},
      {"a C1 control in UTF-8", std::string("a\xc2\x85" "b"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir folder;
    eng::UserFiles files(folder.path());
    // No content means that no file is written, which is a different case from a file that exists
    // and is empty.
    if (c.content) {
      ASSERT_TRUE(files.save_text(AnalyticsSingleton::CLIENT_ID_FILE, *c.content));
    }
    const std::string id = AnalyticsSingleton::_get_or_create_client_id(files);
    if (c.kept) {
      EXPECT_EQ(id, *c.content);
    } else {
      EXPECT_TRUE(is_uuid_v4(id)) << id;
      EXPECT_EQ(folder.get(AnalyticsSingleton::CLIENT_ID_FILE), id) << "the new id replaces the file";
    }
    // The second call finds the file as the first one left it, so an id that was returned but not
    // saved would show up here as a different one.
    EXPECT_EQ(AnalyticsSingleton::_get_or_create_client_id(files), id) << "the same id next time";
  }
}

// An id with its line break reaches the receiver percent-encoded, line break included.
TEST(Analytics, IdWithALineBreakIsSentAsItIs) {
  ReportServer server(ReportServer::Mode::Answer);
  ReportsWorld w(server.url());
  // The next start finds the file as the player left it.
  game::ConfigStorage::files().save_text(AnalyticsSingleton::CLIENT_ID_FILE, "player one\n");
  // The old service is freed during the step, and only then is a new one added, which reads the
  // changed file. The pointer in the world must be set anew, because the old one no longer points
  // to a live object.
  w.reports->queue_free();
  w.tree().step(0.0);
  w.reports = w.tree().root().add_child(std::make_unique<AnalyticsSingleton>());
  w.count(3.0);
  w.transition_ends();
  w.settle_requests();
  ASSERT_EQ(server.bodies().size(), 1u);
  // Searching backwards from position 0 can only match at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(server.bodies()[0].rfind("user_id=player%20one%0A&", 0), 0u) << server.bodies()[0];
}

// A report whose request cannot even start is let go at once, not kept for an end that never
// comes; its seconds are lost like those of any failed report.
TEST(Analytics, AReportThatCannotStartIsLetGoAtOnce) {
  // The address has a scheme that the service cannot send a report to, so the request fails before
  // any connection. There is no wait before the checks, because the report must be gone as soon as
  // the transition ends.
  ReportsWorld w(std::string("ftp://127.0.0.1/report"));
  w.count(2.0);
  w.transition_ends();
  EXPECT_EQ(w.reports->requests_in_flight(), 0u);
  EXPECT_EQ(w.reports->playtime_sec(), 0.0);
}

TEST(Analytics, NewIdsAreVersion4Uuids) {
  std::string previous;
  // Each id is compared only with the one before it, which is enough to catch a generator that
  // repeats itself.
  for (int i = 0; i < 200; ++i) {
    const std::string id = AnalyticsSingleton::_generate_uuid_v4();
    ASSERT_TRUE(is_uuid_v4(id)) << id;
    EXPECT_NE(id, previous);
    previous = id;
  }
}

}  // namespace
}  // namespace reports_test
