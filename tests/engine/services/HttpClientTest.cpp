/*
 * Tests the HTTP client over real sockets against a LoopbackServer in the same process. A request
 * only makes progress while the test calls poll, so each test starts its requests, runs pollUntil
 * until the callbacks have filled a vector, and then compares the responses, the trace and the
 * log. Held routes keep an answer back until release(), which makes timeouts, cancelling and the
 * order of finishing repeatable. The later tests build clients of their own with tight limits on
 * size, speed and bytes for each poll.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <functional>
#include <stdexcept>

#include "LoopbackServer.h"
#include "TraceCapture.h"
#include "engine/display/Raster.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PictureCodec.h"
#include "engine/util/Log.h"

using namespace engine;
using nlohmann::json;

namespace {

// Drives the client as the frame loop does, bounded by a number of rounds rather than by time.
bool pollUntil(HttpClient& client, const std::function<bool()>& done, int rounds = 1500) {
    // done is asked before each round and once more for the result, so it must bear repeated
    // calls, and a condition that already holds costs no poll.
    for (int i = 0; i < rounds && !done(); ++i) {
        client.wait(20);
        client.poll();
    }
    return done();
}

// A loopback port that nothing listens on.
int closedPort() {
    // The zeroed sin_port lets the system choose a free port, which getsockname then reports. As
    // listen is never called and the socket is closed again, connecting to that port is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The bytes as a gzip stream, as a server sends them with "Content-Encoding: gzip".
std::string gzip(const std::string& bytes) {
    z_stream z{};
    // 15 is zlib's largest window, and adding 16 asks for a gzip header and trailer instead of the
    // zlib ones.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound gives the worst case, so one deflate call with Z_FINISH is enough; the string
    // is cut to total_out afterwards.
    std::string out(deflateBound(&z, bytes.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

class HttpClientTest : public ::testing::Test {
protected:
    // Collects the responses of requests started through it.
    HttpRequest::Callback keep(std::vector<HttpResponse>& into) {
        // The vector is captured by reference and has to outlive each request that may still call
        // back.
        return [&into](const HttpResponse& r) { into.push_back(r); };
    }

    LoopbackServer server;
    TraceCapture trace;
    LogCapture log;
    // The client comes last, so it is destroyed first, while the server and both captures still
    // exist. Its options are the connect timeout and the total timeout in milliseconds.
    HttpClient client{HttpClient::Options{2000, 5000}};
};

TEST_F(HttpClientTest, GetDeliversTheTextAnswerAndTracesBothEnds) {
    server.route("/index.php", [](const auto& request) {
        // The target is sent back in the body, so the test sees whether path and query arrived
        // unchanged.
        return LoopbackServer::Reply{200, "{\"success\":true,\"r\":\"" + request.target + "\"}", "application/json"};
    });
    std::vector<HttpResponse> responses;
    std::string url = server.url("/index.php?r=api/auth&game_key=k1");
    auto request = client.get(url, keep(responses));
    // The callback can't have run yet, since answers are delivered from poll.
    EXPECT_TRUE(request->pending());
    EXPECT_EQ(client.pending(), 1u);
    ASSERT_TRUE(pollUntil(client, [&] { return !responses.empty(); }));

    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(responses[0].ok);
    EXPECT_EQ(responses[0].status, 200);
    EXPECT_EQ(json::parse(responses[0].body)["r"], "/index.php?r=api/auth&game_key=k1");
    EXPECT_FALSE(request->pending());
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_EQ(trace.fieldsOf("http"), (std::vector<json>{{{"method", "GET"}, {"url", url}}}));
    EXPECT_EQ(trace.fieldsOf("http-done"), (std::vector<json>{{{"url", url}, {"ok", true}}}));
}

TEST_F(HttpClientTest, BinaryAnswersArriveByteForByte) {
    // A PNG holds NUL bytes and line ends from its first few bytes on, so handling the body as
    // text would damage it.
    Raster picture(8, 6, true, 0x80FF8000);
    std::string png = PictureCodec::encodePng(picture);
    server.route("/images/uploads/a.png", [&](const auto&) { return LoopbackServer::Reply{200, png, "image/png"}; });
    std::vector<HttpResponse> responses;
    client.get(server.url("/images/uploads/a.png"), keep(responses));
    ASSERT_TRUE(pollUntil(client, [&] { return !responses.empty(); }));
    EXPECT_EQ(responses[0].body, png);
    auto decoded = PictureCodec::decode(responses[0].body);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 8);
}

TEST_F(HttpClientTest, PostSendsTheFieldsUrlEncoded) {
    // The body is echoed, so the expected string is compared with what really went over the wire.
    server.route("/consent.php", [](const auto& request) { return LoopbackServer::Reply{200, request.body}; });
    std::vector<HttpResponse> responses;
    client.post(server.url("/consent.php"),
                {{"int_iba", "1"}, {"str_note", "a b&c=d/e?"}, {"word", "café"}, {"empty", ""}}, keep(responses));
    ASSERT_TRUE(pollUntil(client, [&] { return !responses.empty(); }));
    // A space becomes %20 and not a plus sign, the é becomes its two UTF-8 bytes, and an empty
    // value keeps its name and equals sign. The fields stay in the order given.
    const std::string expected = "int_iba=1&str_note=a%20b%26c%3Dd%2Fe%3F&word=caf%C3%A9&empty=";
    EXPECT_EQ(responses[0].body, expected);
    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(trace.fieldsOf("http")[0]["method"], "POST");
}

TEST_F(HttpClientTest, FailuresReachTheCallbackWithAReason) {
    server.route("/missing", [](const auto&) { return LoopbackServer::Reply{404, "not here"}; });
    server.route("/broken", [](const auto&) { return LoopbackServer::Reply{500, "oops"}; });
    // This test never releases the route; the server's destructor does, which lets the waiting
    // connection thread end.
    server.route("/slow", [](const auto&) { return LoopbackServer::Reply{200, "late"}; }, /*held=*/true);
    struct Case {
        const char* name;
        std::string url;
        long status;
        std::string errorPart;
    };
    // A status of 0 stands for a request that got no HTTP answer at all, as opposed to one
    // answered with an error.
    const Case cases[] = {
        {"not found", server.url("/missing"), 404, "404"},
        {"server error", server.url("/broken"), 500, "500"},
        {"no connection", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", 0, ""},
        {"timeout", server.url("/slow"), 0, "timed out"},
        {"not a web address", "file:///etc/passwd", 0, ""},
    };
    // The total timeout of 300 ms keeps the held route's case short.
    HttpClient impatient(HttpClient::Options{2000, 300});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::vector<HttpResponse> responses;
        impatient.get(c.url, keep(responses));
        ASSERT_TRUE(pollUntil(impatient, [&] { return !responses.empty(); }));
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_FALSE(responses[0].ok);
        EXPECT_EQ(responses[0].status, c.status);
        EXPECT_FALSE(responses[0].error.empty());
        EXPECT_NE(responses[0].error.find(c.errorPart), std::string::npos) << responses[0].error;
        EXPECT_TRUE(log.contains("[Http] GET " + c.url + " failed"));
        EXPECT_EQ(trace.fieldsOf("http-done").back(), (json{{"url", c.url}, {"ok", false}}));
    }
    EXPECT_EQ(server.received()[0].target, "/missing");
}

TEST_F(HttpClientTest, CallbacksRunInTheOrderTheRequestsFinish) {
    server.route("/slow", [](const auto&) { return LoopbackServer::Reply{200, "slow"}; }, /*held=*/true);
    server.route("/fast", [](const auto&) { return LoopbackServer::Reply{200, "fast"}; });
    std::vector<std::string> order;
    auto note = [&](const HttpResponse& r) { order.push_back(r.body); };
    // The slow request starts first, so a client that ran its requests one after another would
    // never get to the fast one.
    client.get(server.url("/slow"), note);
    client.get(server.url("/fast"), note);
    // Only the fast answer can arrive here, as the other route is still held; releasing it earlier
    // would leave the order to chance.
    ASSERT_TRUE(pollUntil(client, [&] { return order.size() == 1; }));
    server.release();
    ASSERT_TRUE(pollUntil(client, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(HttpClientTest, AClosedRequestNeverCallsBack) {
    server.route("/slow", [](const auto&) { return LoopbackServer::Reply{200, "slow"}; }, /*held=*/true);
    server.route("/fast", [](const auto&) { return LoopbackServer::Reply{200, "fast"}; });
    std::vector<HttpResponse> cancelled, finished;
    auto request = client.get(server.url("/slow"), keep(cancelled));
    // Waits until the server holds the request, so that close() meets a transfer under way and not
    // one still to be sent.
    ASSERT_TRUE(pollUntil(client, [&] { return server.waiting() == 1; }));
    request->close();
    request->close();  // a second close is harmless
    EXPECT_FALSE(request->pending());
    EXPECT_EQ(client.pending(), 0u);
    server.release();
    // The second request keeps the client polling after the release, which gives a stray answer to
    // the closed one the chance to show up.
    client.get(server.url("/fast"), keep(finished));
    ASSERT_TRUE(pollUntil(client, [&] { return !finished.empty(); }));
    EXPECT_TRUE(cancelled.empty());
    // The one entry belongs to /fast; closing a request leaves no http-done trace.
    EXPECT_EQ(trace.fieldsOf("http-done").size(), 1u);
}

TEST_F(HttpClientTest, ADroppedHandleStillCallsBack) {
    server.route("/impression", [](const auto&) { return LoopbackServer::Reply{200, "counted"}; });
    std::vector<HttpResponse> responses;
    client.post(server.url("/impression"), {{"id", "3"}}, keep(responses));  // handle not kept
    ASSERT_TRUE(pollUntil(client, [&] { return !responses.empty(); }));
    EXPECT_EQ(responses[0].body, "counted");
}

TEST_F(HttpClientTest, ACallbackMayThrowOrStartTheNextRequest) {
    server.route("/first", [](const auto&) { return LoopbackServer::Reply{200, "1"}; });
    server.route("/second", [](const auto&) { return LoopbackServer::Reply{200, "2"}; });
    std::vector<HttpResponse> responses;
    // The handler runs inside poll, so the client has to accept a new request in the middle of its
    // own work. The exception must end at the client too: it is logged, and the second request
    // still completes.
    client.get(server.url("/first"), [&](const HttpResponse&) {
        client.get(server.url("/second"), keep(responses));
        throw std::runtime_error("handler bug");
    });
    ASSERT_TRUE(pollUntil(client, [&] { return !responses.empty(); }));
    EXPECT_EQ(responses[0].body, "2");
    EXPECT_TRUE(log.contains("[Http] the handler of " + server.url("/first") + " failed: handler bug"));
}

TEST_F(HttpClientTest, DestroyingTheClientDropsWhatIsInFlight) {
    server.route("/slow", [](const auto&) { return LoopbackServer::Reply{200, "slow"}; }, /*held=*/true);
    std::vector<HttpResponse> responses;
    std::shared_ptr<HttpRequest> request;
    {
        HttpClient shortLived;
        request = shortLived.get(server.url("/slow"), keep(responses));
        // One poll gets the transfer going before the client goes away at the end of the block.
        shortLived.poll();
    }
    // The handle outlives its client, so pending() and close() must work without it.
    EXPECT_FALSE(request->pending());
    request->close();
    EXPECT_TRUE(responses.empty());
}

TEST_F(HttpClientTest, AnswersPastTheBodyLimitFailAndKeepNothing) {
    const size_t limit = 64 * 1024;
    const std::string zeros(4 * 1024 * 1024, '0');
    // The limit is inclusive: 65536 bytes pass, and 65537 fail.
    server.route("/exact", [&](const auto&) { return LoopbackServer::Reply{200, zeros.substr(0, limit)}; });
    server.route("/large", [&](const auto&) { return LoopbackServer::Reply{200, zeros.substr(0, limit + 1)}; });
    // A few kilobytes on the wire that inflate to megabytes.
    std::string bomb = gzip(zeros);
    // The packed answer is below the limit, so it can only fail if the client counts the bytes
    // after inflating them.
    ASSERT_LT(bomb.size(), limit);
    server.route("/bomb", [&](const auto&) {
        return LoopbackServer::Reply{200, bomb, "text/plain", "Content-Encoding: gzip\r\n"};
    });
    HttpClient capped(HttpClient::Options{2000, 5000, limit});
    struct Case {
        const char* path;
        bool ok;
    };
    for (const Case& c : {Case{"/exact", true}, Case{"/large", false}, Case{"/bomb", false}}) {
        SCOPED_TRACE(c.path);
        std::vector<HttpResponse> responses;
        capped.get(server.url(c.path), keep(responses));
        ASSERT_TRUE(pollUntil(capped, [&] { return !responses.empty(); }));
        EXPECT_EQ(responses[0].ok, c.ok) << responses[0].error;
        if (c.ok) {
            EXPECT_EQ(responses[0].body.size(), limit);
        } else {
            EXPECT_EQ(responses[0].error, "the answer is larger than 65536 bytes");
            EXPECT_TRUE(responses[0].body.empty());
        }
    }
}

TEST_F(HttpClientTest, OnePollTakesAtMostItsBudgetAndTheAnswerStillArrivesWhole) {
    std::string body;
    // The numbers run 0, 7919, 15838 and so on, so pieces that were lost, doubled or swapped would
    // change the text.
    for (int i = 0; body.size() < 1024 * 1024; ++i) body += std::to_string(i * 7919) + ",";
    server.route("/big", [&](const auto&) { return LoopbackServer::Reply{200, body}; });
    const size_t budget = 16 * 1024;
    HttpClient metered(HttpClient::Options{.bytesPerPoll = budget});
    std::vector<HttpResponse> responses;
    metered.get(server.url("/big"), keep(responses));
    int polls = 0;
    // The comma operator counts each check and then gives the condition as its result.
    ASSERT_TRUE(pollUntil(metered, [&] { return ++polls, !responses.empty(); }, 5000));
    EXPECT_TRUE(responses[0].ok) << responses[0].error;
    EXPECT_EQ(responses[0].body, body);
    // Each poll took at most the budget and one piece of curl's (16 KB) past it.
    EXPECT_GE(polls, int(body.size() / (budget + 16 * 1024)));
}

TEST_F(HttpClientTest, AStalledAnswerFailsAtTheLowSpeedLimit) {
    server.route("/stalled", [](const auto&) { return LoopbackServer::Reply{200, "late"}; }, /*held=*/true);
    // The held route sends nothing, so the rate stays below 1000 bytes a second for the whole
    // second allowed.
    HttpClient strict(HttpClient::Options{.lowSpeedBytesPerSecond = 1000, .lowSpeedSeconds = 1});
    std::vector<HttpResponse> responses;
    strict.get(server.url("/stalled"), keep(responses));
    ASSERT_TRUE(pollUntil(strict, [&] { return !responses.empty(); }));
    EXPECT_FALSE(responses[0].ok);
    EXPECT_NE(responses[0].error.find("too slow"), std::string::npos) << responses[0].error;
    server.release();
}

TEST(HttpClientOptions, TimeoutsAndLimitsMustBeAboveZero) {
    // Each entry spoils a single option and leaves the others valid, so every check has to work by
    // itself.
    for (const HttpClient::Options& bad : {HttpClient::Options{0, 30000}, HttpClient::Options{10000, 0},
                                           HttpClient::Options{10000, -1}, HttpClient::Options{-5, 30000},
                                           HttpClient::Options{.maxBodyBytes = 0}, HttpClient::Options{.bytesPerPoll = 0},
                                           HttpClient::Options{.lowSpeedSeconds = 0}})
        EXPECT_THROW((HttpClient{bad}), std::invalid_argument) << bad.connectTimeoutMs << " " << bad.timeoutMs;
    EXPECT_NO_THROW((HttpClient{HttpClient::Options{1, 1}}));
}

TEST(HttpClientForm, EncodesLikeCurl) {
    EXPECT_EQ(HttpClient::encodeForm({}), "");
    // Names are encoded like values. A plus sign must become %2B, since form decoders read a bare
    // one as a space, while ~-._ stay as they are.
    EXPECT_EQ(HttpClient::encodeForm({{"a b", "1+2"}, {"ü", "~-._"}}), "a%20b=1%2B2&%C3%BC=~-._");
}

}  // namespace
