// The description keys of screens: titles, navigation and tab items, bars.
#include "platform/ui/NavigationController.h"
#include "platform/ui/PropertyAppliers.h"
#include "platform/ui/TabBarController.h"

namespace ui {

namespace {

// The signature every applier here takes: the object being described, the value given for its key,
// and the context that converts values and reports failures.
template <class T>
using Apply = std::function<void(T&, const fnd::Value&, const PropertyContext&)>;

// Walks each key of the navigationItem dictionary and sets the matching field; a key it does not
// know is reported through context.fail with its name. backTitle builds a new bordered back button
// item that carries only that title and replaces any item set before.
void applyNavigationItem(NavigationItem& item, const fnd::Value& value, const PropertyContext& context) {
    for (const auto& [key, entry] : value.dictionary()) {
        if (key == "title") {
            item.title = entry.stringValue();
        } else if (key == "hidesBackButton") {
            item.hidesBackButton = entry.boolValue();
        } else if (key == "backTitle") {
            item.backBarButtonItem = BarButtonItem::withTitle(entry.stringValue(), BarButtonItemStyle::Bordered, {});
        } else {
            context.fail(key, "unknown navigation item key");
        }
    }
}

// Applies the navigationBar dictionary: hidden goes through the controller, so the controller
// handles hiding the bar, while every other key is set on the bar object fetched once before the
// loop.
void applyNavigationBar(NavigationController& navigation, const fnd::Value& value, const PropertyContext& context) {
    auto bar = navigation.navigationBar();
    for (const auto& [key, entry] : value.dictionary()) {
        if (key == "hidden") {
            navigation.setNavigationBarHidden(entry.boolValue());
        } else if (key == "translucent") {
            bar->setTranslucent(entry.boolValue());
        } else if (key == "tintColor") {
            bar->setTintColor(context.color(entry, key));
        } else if (key == "barTintColor") {
            bar->setBarTintColor(context.color(entry, key));
        } else if (key == "titleColor") {
            // Starts from the bar's current title attributes, or defaults when none are set, so
            // setting the title color keeps any other attributes already there.
            TitleTextAttributes attributes = bar->titleTextAttributes().value_or(TitleTextAttributes{});
            attributes.foregroundColor = context.color(entry, key);
            bar->setTitleTextAttributes(attributes);
        } else {
            context.fail(key, "unknown navigation bar key");
        }
    }
}

}  // namespace

// Adds the screen keys to the given appliers: six for any ViewController, navigationBar for a
// NavigationController and selectedIndex for a TabBarController.
void addScreenAppliers(PropertyAppliers& appliers) {
    using VC = ViewController;
    appliers.add<VC>("title", Apply<VC>([](VC& c, const fnd::Value& value, const PropertyContext&) {
                         c.title = value.stringValue();
                     }));
    appliers.add<VC>("navigationItem", Apply<VC>([](VC& c, const fnd::Value& value, const PropertyContext& context) {
                         applyNavigationItem(*c.navigationItem(), value, context);
                     }));
    appliers.add<VC>("tabBarItem", Apply<VC>([](VC& c, const fnd::Value& value, const PropertyContext& context) {
                         // The image is converted only when the description has one; otherwise the
                         // item gets a null image. The title and tag are read whether or not they
                         // are present.
                         auto image = value["image"].isNil() ? nullptr : context.image(value["image"], "tabBarItem");
                         c.setTabBarItem(std::make_shared<TabBarItem>(value["title"].text(), image,
                                                                      static_cast<long>(value["tag"].integerValue())));
                     }));
    appliers.add<VC>(
        "edgesForExtendedLayout", Apply<VC>([](VC& c, const fnd::Value& value, const PropertyContext& context) {
            // choice gives the index of the name in the list, so none (0) maps to RectEdge::None
            // and all (1) to RectEdge::All.
            c.edgesForExtendedLayout =
                context.choice(value, "edgesForExtendedLayout", {"none", "all"}) ? RectEdge::All : RectEdge::None;
        }));
    appliers.add<VC>("fd_prefersNavigationBarHidden",
                     Apply<VC>([](VC& c, const fnd::Value& value, const PropertyContext&) {
                         c.fd_prefersNavigationBarHidden = value.boolValue();
                     }));
    appliers.add<VC>("hidesBottomBarWhenPushed", Apply<VC>([](VC& c, const fnd::Value& value, const PropertyContext&) {
                         c.hidesBottomBarWhenPushed = value.boolValue();
                     }));
    appliers.add<NavigationController>(
        "navigationBar",
        Apply<NavigationController>([](NavigationController& c, const fnd::Value& value,
                                       const PropertyContext& context) { applyNavigationBar(c, value, context); }));
    appliers.add<TabBarController>(
        "selectedIndex",
        Apply<TabBarController>([](TabBarController& c, const fnd::Value& value, const PropertyContext& context) {
            // The context converts the value to std::size_t and names selectedIndex in any failure
            // it reports.
            c.setSelectedIndex(context.integer<std::size_t>(value, "selectedIndex"));
        }));
}

}  // namespace ui
