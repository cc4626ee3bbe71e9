#include "assets/assetpaths.h"

namespace assets {

QStringList allPictures() {
    return {WorldMap,     EuropeMap,           FieldGrid, FieldLabels, DrawingLayer,
            AboutPicture, AboutPictureEnglish, IconIco,   Icon};
}

}  // namespace assets
