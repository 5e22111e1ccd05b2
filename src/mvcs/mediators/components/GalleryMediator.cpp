/*
 * Asks for the home banners once at start and passes each list that comes back to the gallery
 * view. The request and the answer are separate bus events, so the slides may arrive at any time
 * after initialize().
 */
#include "mvcs/mediators/components/GalleryMediator.h"

#include "models/ImageLibrary.h"
#include "mvcs/events/SornaliaEvent.h"
#include "ui/components/ImageGallery.h"
#include "ui/components/KitMetrics.h"

void GalleryMediator::initialize()
{
    gallery = view<ImageGallery>();
    addContextListener<SornaliaEvent>(SornaliaEvent::ON_PROMOTIONS_SLIDER_UPDATED,
                                      [this](SornaliaEvent &event) {
                                          // An update replaces the earlier slides; without this a
                                          // second answer would add to them.
                                          slides.clear();
                                          for (const QVariant &entry : event.result().toList()) {
                                              if (entry.canConvert<PromotionSlide>())
                                                  slides.append(entry.value<PromotionSlide>());
                                          }
                                          if (ImageGallery *slider = view<ImageGallery>())
                                              slider->setDataProvider(slides);
                                      });
    // Sent only after the listener is in place, so an answer given during the dispatch is not
    // missed.
    SornaliaEvent load(SornaliaEvent::LOAD_PROMOTIONS_SLIDER);
    dispatch(load);
    configLayout();
}

void GalleryMediator::configLayout()
{
    const ImageLibrary &lib = KitMetrics::library();
    if (gallery)
        gallery->setFixedSize(KitMetrics::px(lib.appDimensions.width), KitMetrics::px(lib.heights.h29));
}
