// The one URL reading and the two policies built on it: the transport sends to https
// anywhere and plain http only to this machine; the device opens http and https links. The
// hostile rows are the spellings that fool a hand-made split (a host hidden behind a user
// name, a loopback name as a prefix, a host curl would repair or decode).
#include "platform/Device.h"
#include "platform/WebAddress.h"
#include "services/NetAddress.h"

#include <gtest/gtest.h>

namespace {

using Beatclash::Platform::Device;
using Beatclash::Platform::WebAddress;
using ZVNetWork::NetAddress;

TEST(WebAddressPolicy, TheTransportAndTheLinkOpenerEachKeepTheirPolicy) {
    struct Case {
        const char* url;
        bool sent;    // the transport may send to it
        bool opened;  // the device opens it as a link
    };
    const Case cases[] = {
        {"https://api.example.org/api", true, true},
        {"HTTPS://api.example.org", true, true},
        {"https://example.org/store?id=1&x=2", true, true},
        {"https://ex%61mple.org/", true, true},
        {"http://127.0.0.1:8080/api", true, true},
        {"http://localhost/x", true, true},
        {"http://[::1]:9/x", true, true},
        {"http://127.1/", true, true},  // curl connects to 127.0.0.1 for this spelling
        {"http://api.example.org/api", false, true},
        {"HTTP://example.org", false, true},
        {"http://127.0.0.1.example.org/", false, true},
        {"http://localhost.example.org/", false, true},
        {"https://evil.example#@127.0.0.1", true, true},  // the host is evil.example: https, so sent
        {"http://evil.example#@127.0.0.1", false, true},
        {"http://evil.example?@127.0.0.1/", false, true},
        {"http://user@127.0.0.1/", false, true},
        {"http://:pw@127.0.0.1/", false, true},
        {"http://127.0.0.1@evil.example/", false, true},
        {"https://user:pw@api.example.org/", false, true},
        {"http://127.0.0.1:99999/", false, false},
        {"https://example.org/a b", false, false},
        {"https://example.org/\n--help", false, false},
        {"https://example.org/\t", false, false},
        {"https://127.0.0.1\\.evil.example/", false, false},
        {"https://", false, false},
        {"https:///path", false, false},
        {"http:/127.0.0.1/", false, false},
        {"http:127.0.0.1", false, false},
        {"ftp://127.0.0.1/", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"127.0.0.1:8080", false, false},
        {"localhost:8080", false, false},
        {"--help", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetAddress::IsAllowed(c.url), c.sent) << c.url;
        EXPECT_EQ(Device::IsWebAddress(c.url), c.opened) << c.url;
    }
    // A NUL inside the text would hide its end from curl.
    const std::string withNul("https://example.org/\0@127.0.0.1", 31);
    EXPECT_FALSE(NetAddress::IsAllowed(withNul));
    EXPECT_FALSE(Device::IsWebAddress(withNul));
}

TEST(WebAddressPolicy, ThePartsAreReadAsCurlNormalisesThem) {
    struct Case {
        const char* url;
        const char* origin;
        bool loopback;
        bool userInfo;
    };
    const Case cases[] = {
        {"https://API.Example.org:8443/a?b", "https://api.example.org:8443", false, false},
        {"http://127.0.0.1:0080/", "http://127.0.0.1:80", true, false},
        {"http://LOCALHOST/x", "http://localhost", true, false},
        {"http://[::1]/", "http://[::1]", true, false},
        {"http://0x7f.0.0.1/", "http://127.0.0.1", true, false},
        {"http://localhost./", "http://localhost.", false, false},
        {"http://[::ffff:127.0.0.1]/", "http://[::ffff:127.0.0.1]", false, false},
        {"https://@example.org/", "https://example.org", false, true},
    };
    for (const Case& c : cases) {
        const auto address = WebAddress::Parse(c.url);
        ASSERT_TRUE(address) << c.url;
        EXPECT_EQ(address->Origin(), c.origin) << c.url;
        EXPECT_EQ(address->IsLoopback(), c.loopback) << c.url;
        EXPECT_EQ(address->hasUserInfo, c.userInfo) << c.url;
    }
}

}  // namespace
