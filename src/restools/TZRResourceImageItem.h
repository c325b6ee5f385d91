#pragma once
// One resource of a resource image: type, name, language and data.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace localizer {

class TZRCustomResourceImage;
class TZRResourceImageItem;

// The class reference through which an image creates its items.
using TZRResourceImageItemClass = std::unique_ptr<TZRResourceImageItem> (*)(TZRCustomResourceImage* image);

class TZRResourceImageItem {
public:
    explicit TZRResourceImageItem(TZRCustomResourceImage* image) : image_(image) {}
    virtual ~TZRResourceImageItem() = default;
    TZRResourceImageItem(const TZRResourceImageItem&) = delete;
    TZRResourceImageItem& operator=(const TZRResourceImageItem&) = delete;

    static std::unique_ptr<TZRResourceImageItem> Create(TZRCustomResourceImage* image);

    // Digits-only names and types are kept with zeros in front up to seven characters.
    const std::u16string& Name() const { return name_; }
    void SetName(std::u16string name);
    const std::u16string& ResType() const { return resType_; }
    void SetResType(std::u16string resType);
    uint32_t DataSize() const { return dataSize_; }
    const uint8_t* Data() const { return data_; }
    std::string_view Bytes() const { return {reinterpret_cast<const char*>(data_), dataSize_}; }
    TZRCustomResourceImage* Image() const { return image_; }
    // The decimal digits of the language identifier, unpadded.
    const std::u16string& Language() const { return language_; }
    void SetLanguage(std::u16string language) { language_ = std::move(language); }

    virtual void SetData(const void* buffer, uint32_t size);
    // Copies name, type and data; the language stays.
    virtual void Assign(const TZRResourceImageItem& source);

    bool SameType(std::u16string_view text) const;
    bool SameName(std::u16string_view text) const;
    bool SameLanguage(std::u16string_view text) const;

private:
    std::u16string name_;
    std::u16string resType_;
    // In the image's data arena, or in ownData_ for an item without image.
    const uint8_t* data_ = nullptr;
    uint32_t dataSize_ = 0;
    std::vector<uint8_t> ownData_;
    TZRCustomResourceImage* image_;
    std::u16string language_;
};

}  // namespace localizer
