// The description keys of labels, buttons, text inputs, image views and the
// other controls (see PropertyAppliers.h).
#include <algorithm>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/PropertyAppliers.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace ui {

namespace {

// The callable handed to appliers.add<T>: it receives the typed view, the description value and
// the context.
template <class T>
using Apply = std::function<void(T&, const fnd::Value&, const PropertyContext&)>;

// Only these four names are accepted as state keys; a combined state such as highlighted and
// selected has no name here.
const std::pair<std::string_view, ControlStates> kStates[] = {
    {"normal", ControlState::Normal},
    {"highlighted", ControlState::Highlighted},
    {"disabled", ControlState::Disabled},
    {"selected", ControlState::Selected},
};

// {"normal": v, "selected": w} → set(state, v) for each; a bare value is the normal state's.
template <class Setter>
void perState(const fnd::Value& value, std::string_view key, const PropertyContext& context, Setter set) {
    // A bare value, not a dictionary, is applied to the normal state only.
    if (!value.isDictionary()) {
        set(ControlState::Normal, value);
        return;
    }
    for (const auto& [name, entry] : value.dictionary()) {
        // Exact, case-sensitive match against the four names; an unknown name goes to context.fail
        // with the key.
        auto it = std::find_if(std::begin(kStates), std::end(kStates), [&](const auto& s) { return s.first == name; });
        if (it == std::end(kStates)) context.fail(key, "unknown control state \"" + name + "\" in");
        set(it->second, entry);
    }
}

TextAlignment alignment(const fnd::Value& value, std::string_view key, const PropertyContext& context) {
    // The index that choice returns is cast straight to TextAlignment, so this list must stay in
    // the enum's order.
    return static_cast<TextAlignment>(context.choice(value, key, {"left", "center", "right", "justified", "natural"}));
}

template <class T>
void addTextAppliers(PropertyAppliers& appliers) {
    // Shared by Label, TextField and TextView; the value is taken as a string through stringValue.
    appliers.add<T>("text", Apply<T>([](T& v, const fnd::Value& value, const PropertyContext&) {
                        v.setText(value.stringValue());
                    }));
}

void addLabelAppliers(PropertyAppliers& appliers) {
    addTextAppliers<Label>(appliers);
    appliers.add<Label>("font", Apply<Label>([](Label& v, const fnd::Value& value, const PropertyContext& c) {
                            v.setFont(c.font(value, "font"));
                        }));
    appliers.add<Label>("textColor", Apply<Label>([](Label& v, const fnd::Value& value, const PropertyContext& c) {
                            v.setTextColor(c.color(value, "textColor"));
                        }));
    appliers.add<Label>("textAlignment", Apply<Label>([](Label& v, const fnd::Value& value, const PropertyContext& c) {
                            v.setTextAlignment(alignment(value, "textAlignment", c));
                        }));
    appliers.add<Label>("numberOfLines", Apply<Label>([](Label& v, const fnd::Value& value, const PropertyContext& c) {
                            // The number of lines is read as an int through the context's integer
                            // helper.
                            v.setNumberOfLines(c.integer<int>(value, "numberOfLines", 0));
                        }));
}

void addButtonAppliers(PropertyAppliers& appliers) {
    appliers.add<Button>("titles", Apply<Button>([](Button& v, const fnd::Value& value, const PropertyContext& c) {
                             // Each state entry becomes one setTitle call, so {"normal": "A",
                             // "selected": "B"} sets two titles.
                             perState(value, "titles", c,
                                      [&](ControlStates s, const fnd::Value& t) { v.setTitle(t.stringValue(), s); });
                         }));
    appliers.add<Button>("titleColors", Apply<Button>([](Button& v, const fnd::Value& value, const PropertyContext& c) {
                             perState(value, "titleColors", c, [&](ControlStates s, const fnd::Value& t) {
                                 // The key passed to the context helpers is the one it names when
                                 // a value is rejected, here the enclosing property.
                                 v.setTitleColor(c.color(t, "titleColors"), s);
                             });
                         }));
    appliers.add<Button>("images", Apply<Button>([](Button& v, const fnd::Value& value, const PropertyContext& c) {
                             perState(value, "images", c, [&](ControlStates s, const fnd::Value& t) {
                                 v.setImage(c.image(t, "images"), s);
                             });
                         }));
    appliers.add<Button>("backgroundImages",
                         Apply<Button>([](Button& v, const fnd::Value& value, const PropertyContext& c) {
                             perState(value, "backgroundImages", c, [&](ControlStates s, const fnd::Value& t) {
                                 v.setBackgroundImage(c.image(t, "backgroundImages"), s);
                             });
                         }));
    appliers.add<Button>("titleFont", Apply<Button>([](Button& v, const fnd::Value& value, const PropertyContext& c) {
                             // The font goes to the title label itself, so it holds for every
                             // state rather than per state.
                             v.titleLabel()->setFont(c.font(value, "titleFont"));
                         }));
    appliers.add<Button>("contentEdgeInsets",
                         Apply<Button>([](Button& v, const fnd::Value& value, const PropertyContext& c) {
                             v.setContentEdgeInsets(c.insets(value, "contentEdgeInsets"));
                         }));
    // Registered against Control rather than Button, so these keys reach through the Control
    // interface.
    appliers.add<Control>("enabled", Apply<Control>([](Control& v, const fnd::Value& value, const PropertyContext&) {
                              v.setEnabled(value.boolValue());
                          }));
    appliers.add<Control>("selected", Apply<Control>([](Control& v, const fnd::Value& value, const PropertyContext&) {
                              v.setSelected(value.boolValue());
                          }));
}

void addTextInputAppliers(PropertyAppliers& appliers) {
    // Text and placeholder are registered separately for TextField and TextView, since each type
    // has its own setter.
    addTextAppliers<TextField>(appliers);
    addTextAppliers<TextView>(appliers);
    appliers.add<TextView>("placeholder",
                           Apply<TextView>([](TextView& v, const fnd::Value& value, const PropertyContext&) {
                               v.setPlaceholder(value.stringValue());
                           }));
    appliers.add<TextField>("placeholder",
                            Apply<TextField>([](TextField& v, const fnd::Value& value, const PropertyContext&) {
                                v.setPlaceholder(value.stringValue());
                            }));
    appliers.add<TextField>("font",
                            Apply<TextField>([](TextField& v, const fnd::Value& value, const PropertyContext& c) {
                                v.setFont(c.font(value, "font"));
                            }));
    appliers.add<TextField>("textColor",
                            Apply<TextField>([](TextField& v, const fnd::Value& value, const PropertyContext& c) {
                                v.setTextColor(c.color(value, "textColor"));
                            }));
    appliers.add<TextField>("secureTextEntry",
                            Apply<TextField>([](TextField& v, const fnd::Value& value, const PropertyContext&) {
                                v.setSecureTextEntry(value.boolValue());
                            }));
    appliers.add<TextField>(
        "clearButtonMode", Apply<TextField>([](TextField& v, const fnd::Value& value, const PropertyContext& c) {
            // The index into the name list is cast to TextFieldViewMode, so the list order must
            // match the enum's order.
            v.setClearButtonMode(static_cast<TextFieldViewMode>(
                c.choice(value, "clearButtonMode", {"never", "whileEditing", "unlessEditing", "always"})));
        }));
    appliers.add<TextField>(
        "borderStyle", Apply<TextField>([](TextField& v, const fnd::Value& value, const PropertyContext& c) {
            // Same cast rule as clearButtonMode: the names must follow TextBorderStyle's
            // enumerator order.
            v.setBorderStyle(
                static_cast<TextBorderStyle>(c.choice(value, "borderStyle", {"none", "line", "bezel", "roundedRect"})));
        }));
    appliers.add<TextField>("delegate",
                            Apply<TextField>([](TextField& v, const fnd::Value& value, const PropertyContext& c) {
                                // dynamic_pointer_cast gives null when the object is not a
                                // TextFieldDelegate, so the delegate is then cleared without an
                                // error.
                                v.delegate = std::dynamic_pointer_cast<TextFieldDelegate>(c.object(value, "delegate"));
                            }));
    appliers.add<TextView>("font", Apply<TextView>([](TextView& v, const fnd::Value& value, const PropertyContext& c) {
                               v.setFont(c.font(value, "font"));
                           }));
    appliers.add<TextView>("editable", Apply<TextView>([](TextView& v, const fnd::Value& value,
                                                          const PropertyContext&) { v.editable = value.boolValue(); }));
    appliers.add<TextView>("delegate",
                           Apply<TextView>([](TextView& v, const fnd::Value& value, const PropertyContext& c) {
                               v.delegate = std::dynamic_pointer_cast<TextViewDelegate>(c.object(value, "delegate"));
                           }));
}

void addOtherControlAppliers(PropertyAppliers& appliers) {
    appliers.add<ImageView>("image",
                            Apply<ImageView>([](ImageView& v, const fnd::Value& value, const PropertyContext& c) {
                                v.setImage(c.image(value, "image"));
                            }));
    appliers.add<Switch>("on", Apply<Switch>([](Switch& v, const fnd::Value& value, const PropertyContext&) {
                             v.setOn(value.boolValue());
                         }));
    appliers.add<Slider>("value", Apply<Slider>([](Slider& v, const fnd::Value& value, const PropertyContext& c) {
                             // The slider value is read through the context's number helper and
                             // passed to setValue.
                             v.setValue(c.number(value, "value"));
                         }));
    appliers.add<PageControl>("numberOfPages",
                              Apply<PageControl>([](PageControl& v, const fnd::Value& value, const PropertyContext& c) {
                                  v.setNumberOfPages(c.integer<long>(value, "numberOfPages", 0));
                              }));
    appliers.add<ProgressView>(
        "progress", Apply<ProgressView>([](ProgressView& v, const fnd::Value& value, const PropertyContext& c) {
            v.setProgress(c.number(value, "progress"));
        }));
    appliers.add<ActivityIndicatorView>(
        "animating",
        Apply<ActivityIndicatorView>([](ActivityIndicatorView& v, const fnd::Value& value, const PropertyContext&) {
            // True starts the animation and false stops it; there is no third case.
            value.boolValue() ? v.startAnimating() : v.stopAnimating();
        }));
}

void addTabBarAppliers(PropertyAppliers& appliers) {
    appliers.add<TabBar>("items", Apply<TabBar>([](TabBar& v, const fnd::Value& value, const PropertyContext& c) {
                             // The list is rebuilt on every apply, and setItems replaces whatever
                             // items the bar had.
                             std::vector<std::shared_ptr<TabBarItem>> items;
                             for (const auto& entry : value.array()) {
                                 // The image is optional: a nil "image" gives a null image, any
                                 // other value is resolved by the context under the "items" key.
                                 auto image = entry["image"].isNil() ? nullptr : c.image(entry["image"], "items");
                                 items.push_back(std::make_shared<TabBarItem>(
                                     entry["title"].text(), image, static_cast<long>(entry["tag"].integerValue())));
                             }
                             v.setItems(items);
                         }));
    appliers.add<TabBar>("delegate", Apply<TabBar>([](TabBar& v, const fnd::Value& value, const PropertyContext& c) {
                             // As with the text inputs, an object that is not a TabBarDelegate
                             // leaves the delegate null.
                             v.delegate = std::dynamic_pointer_cast<TabBarDelegate>(c.object(value, "delegate"));
                         }));
}

}  // namespace

// Registers every group of control keys on the one applier table: labels, buttons, text inputs,
// other controls, then the tab bar.
void addControlAppliers(PropertyAppliers& appliers) {
    addLabelAppliers(appliers);
    addButtonAppliers(appliers);
    addTextInputAppliers(appliers);
    addOtherControlAppliers(appliers);
    addTabBarAppliers(appliers);
}

}  // namespace ui
