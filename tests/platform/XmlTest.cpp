/*
 * Parses a small document and checks what XPath selection, child text and attributes return, then
 * that broken documents and expressions give empty results without throwing.
 */
#include "platform/Xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Beatclash::Platform;

namespace {

// The sample gathers the awkward cases: a link padded with spaces, an element nested inside a
// name, a CDATA section with a bare ampersand, and an app without icon or name.
const char* GAMES = R"(<?xml version="1.0" encoding="UTF-8"?>
<moregames>
  <app><link> https://example.org/a </link><icon>https://example.org/a.png</icon><name>Éclair <b>Run</b></name></app>
  <note>not a game</note>
  <app kind="new"><link>https://example.org/b</link><icon><![CDATA[https://example.org/b.png?x=1&y=2]]></icon><name>B</name></app>
  <app><link>https://example.org/c</link></app>
</moregames>)";

}  // namespace

TEST(Xml, SelectsElementsByXPathAndReadsTheirChildrensText) {
    auto document = XmlDocument::Parse(GAMES);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->Root().Name(), "moregames");

    auto apps = document->Select("/moregames/app");
    ASSERT_EQ(apps.size(), 3u);
    EXPECT_EQ(apps[0].ChildText("link").value_or("?"), "https://example.org/a");
    // Text is gathered from nested elements too, so "Éclair " and the "Run" inside b are joined.
    EXPECT_EQ(apps[0].ChildText("name").value_or("?"), "Éclair Run");
    EXPECT_EQ(apps[1].ChildText("icon").value_or("?"), "https://example.org/b.png?x=1&y=2");
    EXPECT_EQ(apps[1].Attribute("kind").value_or("?"), "new");
    EXPECT_FALSE(apps[2].ChildText("icon").has_value()) << "a missing child is told apart from empty text";
    EXPECT_FALSE(apps[0].Attribute("kind").has_value());

    EXPECT_EQ(document->Select("/moregames/app[@kind='new']/name").at(0).Text(), "B");
    // A path without a leading slash starts at this node, not at the root.
    EXPECT_EQ(apps[0].Select("name/b").at(0).Text(), "Run");
    EXPECT_TRUE(document->Select("/games/app").empty());
    // Three apps and the note; the line breaks between them do not count as children.
    EXPECT_EQ(document->Root().Children().size(), 4u);
}

TEST(Xml, BadDocumentsAndExpressionsAreRefusedNotThrown) {
    const char* bad[] = {"", "<moregames><app></moregames>", "just text", "<a></b>"};
    for (const char* text : bad) EXPECT_FALSE(XmlDocument::Parse(text).has_value()) << text;

    auto document = XmlDocument::Parse("<a><b/></a>");
    ASSERT_TRUE(document.has_value());
    // A bad expression looks the same to the caller as one that matches nothing.
    EXPECT_TRUE(document->Select("///[").empty());
    EXPECT_TRUE(XmlNode().Select("b").empty());
}
