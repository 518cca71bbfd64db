#pragma once

#include <optional>
#include <vector>

#include <QByteArray>

#include "seat/graphics/base/GdiPlusObject.h"
#include "seat/graphics/base/GdiPlusRecords.h"
#include "seat/graphics/imaging/ImageRecords.h"
#include "seat/graphics/imaging/MemoryStream.h"

struct GpImage;

// One GDI+ image: skin pictures loaded from files, goods pictures loaded from bytes, their sizes and
// pixels, frames, property items and palettes, and their encoding into files and bytes. Texts (paths,
// GUIDs) are GBK. Failures give false, 0 or empty results with the status in LastGdiPlusStatus.
class Image final : public GdiPlusObject
{
public:
    Image() = default;
    ~Image() override;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    void OnNativeHandleSet(GpObject* handle) override;
    void OnClassHandleSet(GpObject* handle);
    GpImage* ImageHandle() const { return m_image; }
    // The bytes of a picture loaded from memory, held while the picture lives.
    const MemoryStream& Stream() const { return m_stream; }

    // Releases the picture and then its bytes; false (status untouched) when there is none.
    bool DisposeImage();
    // ARGB of a pixel; 0 outside the picture.
    int32_t BitmapGetPixel(int32_t x, int32_t y);
    bool LoadImageFromFile(const QByteArray& path, bool colourManagement = false);
    bool LoadImageFromBytes(const QByteArray& bytes, bool colourManagement = false);
    bool CloneImage(Image& target);

    // Encoding (a format not given is the one the picture was loaded from).
    bool SaveImageToFile(const QByteArray& path,
                         const std::optional<QByteArray>& format = std::nullopt,
                         const EncoderParamSet* parameters = nullptr);
    QByteArray SaveImageToBytes(const std::optional<QByteArray>& format = std::nullopt,
                                const EncoderParamSet* parameters = nullptr);
    bool SaveAdd(const EncoderParamSet& parameters);
    bool SaveAddImage(const GdiPlusObject& other, const EncoderParamSet& parameters);
    bool GetEncoderParameterList(const QByteArray& format, EncoderParamSet& parameters);

    QByteArray GetImageRawFormat();
    RectF GetImageBounds(int32_t* unit = nullptr);
    SizeF GetImageDimension();
    int32_t GetImageType();
    int32_t GetImageWidth();
    int32_t GetImageHeight();
    float GetImageHorizontalResolution();
    float GetImageVerticalResolution();
    int32_t GetImageFlags();
    int32_t GetImagePixelFormat();
    bool GetImageThumbnail(int32_t width, int32_t height, Image& target);
    int32_t GetFrameCount(const QByteArray& dimension);
    bool GetFrameDimensionsList(std::vector<QByteArray>& list);
    bool SelectActiveFrame(const QByteArray& dimension, int32_t index);
    // One delay per frame in hundredths of a second.
    bool GetFrameDelays(std::vector<int32_t>& list);
    bool GetPropertyItem(int32_t id, ImagePropertyItem& item);
    bool SetPropertyItem(ImagePropertyItem& item);
    bool RemovePropertyItem(int32_t id);
    int32_t GetPropertyIdList(std::vector<int32_t>& list);
    bool RotateFlip(int32_t rotateFlipType);
    bool GetImagePalette(ImagePalette& palette);
    bool SetImagePalette(const ImagePalette& palette);

    // The installed encoders, and the CLSID text of the first one for a format (empty for none).
    static int32_t GetImageEncoderList(std::vector<ImageCodecRecord>& list);
    static QByteArray EncoderClsidForFormat(const QByteArray& format);

private:
    GpImage* m_image = nullptr;
    MemoryStream m_stream;
};
