#pragma once
// A collection that owns its items (the class library's TCollection); items keep their address.
#include <memory>
#include <vector>

namespace localizer {

template <typename Item>
class TItemCollection {
public:
    TItemCollection() = default;
    TItemCollection(const TItemCollection&) = delete;
    TItemCollection& operator=(const TItemCollection&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    // Raise std::out_of_range for an index outside 0..Count-1.
    Item& Items(int index) { return *items_.at(static_cast<size_t>(index)); }
    const Item& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
    void Delete(int index) {
        Items(index);
        items_.erase(items_.begin() + index);
    }
    void Clear() { items_.clear(); }

protected:
    ~TItemCollection() = default;
    Item& Append(std::unique_ptr<Item> item) {
        items_.push_back(std::move(item));
        return *items_.back();
    }

private:
    std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace localizer
