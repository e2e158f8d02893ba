// What is on its way, by key (a mock's order, a sitting's hand-in, a
// question's favourite): a send takes the pass of its key, and no other send
// of that key goes while the pass is out.
//
// The pass rides with the send's callbacks, not with the screen that sent
// it: it lands when its last holder lets it go (the answer handled, or a
// callback let go without a call: bound to an owner that is gone, a payment
// replaced by another, a reply nobody handed back) or when `land` is called.
// So a key is never left out by a send that has ended, however it ended,
// and never freed while its send is still out.
//
//   auto pass = orders_.take(mockId);
//   if (!pass) return;  // that mock's order is out
//   proxy->order(..., [pass](const Reply& reply) { pass->land(); ... });
#pragma once

#include <memory>
#include <set>
#include <utility>

template <class Key>
class OnTheirWay {
public:
    class Pass {
    public:
        Pass(std::weak_ptr<std::set<Key>> out, Key key) : out_(std::move(out)), key_(std::move(key)) {}
        ~Pass() { land(); }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        // The key may be sent again.
        void land() {
            if (auto out = std::exchange(out_, {}).lock()) out->erase(key_);
        }

    private:
        std::weak_ptr<std::set<Key>> out_;
        Key key_;
    };
    using PassPtr = std::shared_ptr<Pass>;

    // The pass of the key, or nothing while the key's last send is out.
    [[nodiscard]] PassPtr take(const Key& key) {
        if (!out_->insert(key).second) return nullptr;
        return std::make_shared<Pass>(out_, key);
    }
    bool contains(const Key& key) const { return out_->contains(key); }

private:
    // Shared with the passes, which may outlive the table.
    std::shared_ptr<std::set<Key>> out_ = std::make_shared<std::set<Key>>();
};
