#include "LoopbackServer.h"

#include "zelt/OrderedItems.h"
#include "zelt/StandIns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>

using namespace zelt;
using namespace std::chrono_literals;

namespace {

const std::string kEnvelopeStart =
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";
const std::string kEnvelope = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + kEnvelopeStart +
                              "\n  <soap:Body>\n    <GetSurcharge xmlns=\"http://tempuri.org/\"><CarrierID>2</CarrierID>"
                              "</GetSurcharge>\n  </soap:Body>\n</soap:Envelope>\n";

std::string answer(const std::string& envelopeStart)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + envelopeStart +
           "<soap:Body><GetSurchargeResponse xmlns=\"http://tempuri.org/\"><GetSurchargeResult>"
           "&lt;NewDataSet&gt;&lt;Table&gt;&lt;Surcharge&gt;2.5&lt;/Surcharge&gt;&lt;/Table&gt;&lt;/NewDataSet&gt;"
           "</GetSurchargeResult></GetSurchargeResponse></soap:Body></soap:Envelope>";
}

class SoapClient : public ::testing::Test {
protected:
    SoapClient()
    {
        services.eventLog = log;
        control = std::make_unique<OrderedItems>(services);
        control->setServiceTimeouts(500ms, 1500ms);
    }

    std::shared_ptr<platform::MemoryEventLog> log = std::make_shared<platform::MemoryEventLog>();
    Services services;
    std::unique_ptr<OrderedItems> control;
    zelt::standins::LoopbackServer service;
    std::mutex seen;
    std::string body;
    std::multimap<std::string, std::string, httplib::detail::ci> headers;
};

} // namespace

TEST_F(SoapClient, PostsTheEnvelopeAndReturnsTheAnswerUnwrappedAndURLDecodeReadsPlusSignsThenEscapes)
{
    // A service answering with its result document escaped inside the envelope: the envelope goes out as its
    // document writes it, with the four headers, and the answer comes back as one readable document.
    service.server.Post("/Surcharge.asmx", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(seen);
        body = req.body;
        headers = req.headers;
        res.set_content(answer(kEnvelopeStart), "text/xml; charset=utf-8");
    });
    service.start();
    const std::string result =
        control->ReturnWebserviceXML(service.url("/Surcharge.asmx"), "surcharge.example", "http://tempuri.org/GetSurcharge", kEnvelope);
    std::lock_guard lock(seen);
    EXPECT_EQ(body, "<?xml version=\"1.0\"?>" + kEnvelopeStart +
                        "<soap:Body><GetSurcharge xmlns=\"http://tempuri.org/\"><CarrierID>2</CarrierID></GetSurcharge>"
                        "</soap:Body></soap:Envelope>");
    for (auto [name, value] : {std::pair<const char*, std::string>{"Host", "surcharge.example"}, {"Content-Type", "text/xml; charset=utf-8"},
                               {"Content-Length", std::to_string(body.size())}, {"SOAPAction", "http://tempuri.org/GetSurcharge"}})
        EXPECT_EQ(headers.find(name)->second, value) << name;
    EXPECT_EQ(result, "<?xml version=\"1.0\" encoding=\"utf-8\" ?><GetSurchargeResponse xmlns=\"http://tempuri.org/\">"
                      "<GetSurchargeResult><NewDataSet><Table><Surcharge>2.5</Surcharge></Table></NewDataSet>"
                      "</GetSurchargeResult></GetSurchargeResponse>");
    EXPECT_TRUE(control->LastServiceFailure().empty());
    // An envelope tag in another form stays; an update-only exchange reads nothing.
    const std::string otherOrder =
        "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">";
    int posts = 0;
    service.server.Post("/s", [&](const httplib::Request&, httplib::Response& res) {
        ++posts;
        res.set_content(answer(otherOrder), "text/xml");
    });
    const std::string other = control->ReturnWebserviceXML(service.url("/s"), "h", "a", kEnvelope);
    EXPECT_NE(other.find(otherOrder), std::string::npos) << other;
    EXPECT_EQ(other.find("soap:Body"), std::string::npos);
    EXPECT_EQ(other.find("</soap:Envelope>"), std::string::npos);
    EXPECT_EQ(control->ReturnWebserviceXML(service.url("/s"), "h", "a", kEnvelope, true), "");
    EXPECT_EQ(posts, 2);
    // An envelope that does not parse goes out as an empty body.
    std::string sent = "x";
    service.server.Post("/empty", [&](const httplib::Request& req, httplib::Response& res) {
        sent = req.body;
        res.set_content(answer(kEnvelopeStart), "text/xml");
    });
    control->ReturnWebserviceXML(service.url("/empty"), "h", "a", "<soap:Envelope><unclosed>");
    EXPECT_EQ(sent, "");
    // URLDecode reads plus signs first, then escapes once as Windows-1252.
    OrderedItems decoder;
    struct Case { const char* in; std::string out; } cases[] = {
        {"a+b%41%2Bc", "a bA+c"},
        {"%2541", "%41"},
        {"ab%4", std::string("ab") + '\x04'},
        {"caf%E9", "caf\xC3\xA9"},
        {"%80 %99", "\xE2\x82\xAC \xE2\x84\xA2"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(decoder.URLDecode(c.in), c.out) << c.in;
    for (const char* bad : {"50%", "%zz", "%4z"}) EXPECT_THROW(decoder.URLDecode(bad), text::RuntimeError) << bad;
}

TEST_F(SoapClient, AFailedExchangeIsEmptyNeverSilentAlwaysBoundedAndALineBreakInAHeaderIsRefused)
{
    service.server.Post("/html", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("<html><body>Server Error</body>", "text/html");
    });
    service.server.Post("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<a>" + std::string(300000, 'x') + "</a>", "text/xml");
    });
    // A redirect to a good answer: taking it would be following the redirect.
    std::atomic<int> good{0};
    service.server.Post("/good", [&](const httplib::Request&, httplib::Response& res) {
        ++good;
        res.set_content("<a/>", "text/xml");
    });
    service.server.Post("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.status = 307;
        res.set_header("Location", "/good");
    });
    service.start();
    // Silence, endless answers and untrusted certificates are the fault table's (tests/faults).
    control->setServiceMaxAnswerBytes(100000);
    struct Case { std::string url; const char* reason; } cases[] = {
        {service.url("/html"), "is not XML"},
        {service.url("/huge"), "larger than 100000 bytes"},
        {service.url("/moved"), "is not XML"},
        {"ftp://127.0.0.1/x", "Unsupported protocol"},
        {"http://clerk:secret@127.0.0.1:1/x", "Couldn't connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(control->ReturnWebserviceXML(c.url, "h", "a", kEnvelope), "");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms) << "bounded by the time-outs";
        EXPECT_NE(control->LastServiceFailure().find(c.reason), std::string::npos) << control->LastServiceFailure();
        ASSERT_FALSE(log->entries().empty());
        EXPECT_EQ(log->entries().back(), control->LastServiceFailure());
    }
    EXPECT_EQ(log->entries().back().find("secret"), std::string::npos) << "credentials never reach the log";
    EXPECT_NE(log->entries().back().find("http://127.0.0.1:1/x"), std::string::npos);
    // A line break in a header or the address is refused before anything is sent.
    struct Injected { std::string url, host, action; const char* refused; } injected[] = {
        {service.url("/good"), "h\r\nX-Injected: 1", "a", "the header \"Host\""},
        {service.url("/good"), "h", "a\r\nX-Inj2: 2", "the header \"SOAPAction\""},
        {service.url("/good"), std::string("h\0x", 3), "a", "the header \"Host\""},
        {service.url("/good") + "\r\nX-Injected: 1", "h", "a", "the address"},
    };
    for (const Injected& c : injected) {
        SCOPED_TRACE(c.refused);
        EXPECT_EQ(control->ReturnWebserviceXML(c.url, c.host, c.action, kEnvelope), "");
        EXPECT_NE(control->LastServiceFailure().find(std::string("refused: ") + c.refused), std::string::npos)
            << control->LastServiceFailure();
    }
    EXPECT_EQ(good.load(), 0) << "neither the redirect nor an injected header reached it";
    EXPECT_EQ(control->ReturnWebserviceXML(service.url("/good"), "h", "a", kEnvelope), "<a/>") << "a clean exchange goes out";
    EXPECT_EQ(good.load(), 1);
}
