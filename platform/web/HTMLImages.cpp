/*
 * Collects the src of each <img> by parsing the text with Gumbo and walking every element depth
 * first, so the sources come out in document order.
 */
#include "platform/web/HTMLImages.h"

#include <gumbo.h>

namespace web {

namespace {

void collect(const GumboNode& node, std::vector<std::string>& out) {
    // Only element nodes are searched and descended into. An img with no src, or an empty one,
    // adds nothing.
    if (node.type != GUMBO_NODE_ELEMENT) return;
    const GumboElement& element = node.v.element;
    if (element.tag == GUMBO_TAG_IMG) {
        const GumboAttribute* src = gumbo_get_attribute(&element.attributes, "src");
        if (src && src->value && *src->value) out.emplace_back(src->value);
    }
    for (unsigned int i = 0; i < element.children.length; ++i)
        collect(*static_cast<const GumboNode*>(element.children.data[i]), out);
}

}  // namespace

std::vector<std::string> HTMLImages::sources(std::string_view html) {
    std::vector<std::string> out;
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    // A failed parse gives an empty list.
    if (!output) return out;
    collect(*output->root, out);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return out;
}

}  // namespace web
