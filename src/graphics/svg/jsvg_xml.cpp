// jsvg_xml.cpp: the element tree built from Expat's events. Children are gathered per open element and
// given to it when it closes, each put in front of the ones after it: appending one at a time would walk
// the toolkit's list of children every time.
#include "graphics/svg/jsvg_xml.h"

#include <expat.h>

#include <vector>

namespace vorl::graphics {

namespace {

// The attributes one element may carry: more than any SVG element has, and the toolkit looks each new
// one up among those already set.
constexpr int kXmlAttributeLimit = 256;

struct Open {
    std::unique_ptr<juce::XmlElement> element;
    std::vector<std::unique_ptr<juce::XmlElement>> children;
};

class Builder {
public:
    explicit Builder(XML_Parser parser) : parser_(parser) {}

    static void XMLCALL on_start(void *user, const XML_Char *name, const XML_Char **attributes)
    {
        static_cast<Builder *>(user)->start(name, attributes);
    }
    static void XMLCALL on_end(void *user, const XML_Char *) { static_cast<Builder *>(user)->end(); }
    static void XMLCALL on_text(void *user, const XML_Char *text, int length)
    {
        static_cast<Builder *>(user)->text_.append(text, static_cast<size_t>(length));
    }
    static void XMLCALL on_cdata_start(void *user)
    {
        auto *b = static_cast<Builder *>(user);
        b->flush_text();
        b->in_cdata_ = true;
    }
    static void XMLCALL on_cdata_end(void *user)
    {
        auto *b = static_cast<Builder *>(user);
        b->in_cdata_ = false;
        b->add_text(true);
    }

    XmlTree finish(bool parsed)
    {
        XmlTree tree;
        tree.refused = std::move(refused_);
        if (parsed && tree.refused.empty())
            tree.root = std::move(root_);
        return tree;
    }

private:
    void start(const XML_Char *name, const XML_Char **attributes)
    {
        if (!refused_.empty())
            return;
        flush_text();
        if (static_cast<int>(open_.size()) >= kXmlDepthLimit)
            return stop("elements nested more than " + std::to_string(kXmlDepthLimit) + " deep");
        if (++elements_ > kXmlElementLimit)
            return stop("more than " + std::to_string(kXmlElementLimit) + " elements");
        auto element = std::make_unique<juce::XmlElement>(juce::String::fromUTF8(name));
        for (int i = 0; attributes[i]; i += 2) {
            if (i / 2 >= kXmlAttributeLimit)
                return stop("an element with more than " + std::to_string(kXmlAttributeLimit) + " attributes");
            element->setAttribute(juce::Identifier(juce::String::fromUTF8(attributes[i])),
                                  juce::String::fromUTF8(attributes[i + 1]));
        }
        open_.push_back({std::move(element), {}});
    }

    void end()
    {
        // Expat may still report the end of an empty element whose start stopped it.
        if (!refused_.empty())
            return;
        flush_text();
        Open closed = std::move(open_.back());
        open_.pop_back();
        for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
            closed.element->prependChildElement(child->release());
        if (open_.empty())
            root_ = std::move(closed.element);
        else
            open_.back().children.push_back(std::move(closed.element));
    }

    void flush_text()
    {
        if (!in_cdata_)
            add_text(false);
    }

    // The text gathered so far becomes a text element of the open element; text of white space only
    // does not, unless it is a CDATA section's.
    void add_text(bool keep_blank)
    {
        const bool blank = text_.find_first_not_of(" \t\r\n") == std::string::npos;
        if (!open_.empty() && !text_.empty() && (keep_blank || !blank)) {
            if (++elements_ > kXmlElementLimit)
                return stop("more than " + std::to_string(kXmlElementLimit) + " elements");
            open_.back().children.emplace_back(juce::XmlElement::createTextElement(
                juce::String::fromUTF8(text_.data(), static_cast<int>(text_.size()))));
        }
        text_.clear();
    }

    void stop(std::string why)
    {
        if (refused_.empty())
            refused_ = std::move(why);
        XML_StopParser(parser_, XML_FALSE);
    }

    XML_Parser parser_;
    std::vector<Open> open_;
    std::unique_ptr<juce::XmlElement> root_;
    std::string text_;
    bool in_cdata_ = false;
    size_t elements_ = 0;
    std::string refused_;
};

}  // namespace

XmlTree bounded_xml(std::string_view text)
{
    if (text.size() > kXmlTextLimit) {
        XmlTree refused;
        refused.refused =
            "a text of " + std::to_string(text.size()) + " bytes, more than " + std::to_string(kXmlTextLimit);
        return refused;
    }
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser)
        return {};
    Builder builder(parser);
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, Builder::on_start, Builder::on_end);
    XML_SetCharacterDataHandler(parser, Builder::on_text);
    XML_SetCdataSectionHandler(parser, Builder::on_cdata_start, Builder::on_cdata_end);
    const bool parsed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    XmlTree tree = builder.finish(parsed);
    XML_ParserFree(parser);
    return tree;
}

}  // namespace vorl::graphics
