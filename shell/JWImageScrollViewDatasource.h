// What a picture banner (JWImageScrollView) asks of its data source: how
// many pictures there are and the picture for one index, put straight into
// the image view the banner hands over (a cached picture, or a download with
// a placeholder).
#pragma once

#include <cstddef>
#include <memory>

namespace ui {
class ImageView;
}
class JWImageScrollView;

class JWImageScrollViewDatasource {
public:
    virtual ~JWImageScrollViewDatasource() = default;

    virtual std::size_t numberOfImageInScrollView(JWImageScrollView& scrollView) = 0;
    virtual void scrollView_imageAtIndex_forImageView(JWImageScrollView& scrollView, std::size_t index,
                                                      const std::shared_ptr<ui::ImageView>& imageView) = 0;
};
