/*
 * Starts the layout tables at the design proportions, then replaces them with ones scaled to the
 * application's size: gaps and widths follow its width, heights and font sizes its height.
 */
#include "models/ImageLibrary.h"

#include "vo/DataValues.h"

ImageLibrary::ImageLibrary()
    : heights(DataValues::ORIGINAL_HEIGHT_PROPORTION), fontSizes(DataValues::ORIGINAL_HEIGHT_PROPORTION),
      widths(DataValues::ORIGINAL_WIDTH_PROPORTION), gaps(DataValues::ORIGINAL_WIDTH_PROPORTION)
{}

void ImageLibrary::setCurrentDpiSizes()
{
    gaps = GapsProportions(appDimensions.width);
    heights = HeightsProportions(appDimensions.height);
    widths = WidthsProportions(appDimensions.width);
    fontSizes = FontProportions(appDimensions.height);
    m_sizesReady = true;
}

void ImageLibrary::setCurrentDpiSizes(const DisplayObjectSize &size)
{
    appDimensions = size;
    setCurrentDpiSizes();
}
