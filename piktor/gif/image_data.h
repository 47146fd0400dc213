// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image data stage of the decoder, after the header and the display set-up.
#include "piktor/gif/gif.h"

namespace piktor {

// Decodes the LZW image data that follows the minimum code size byte, storing every pixel
// through pixelMap and handing each complete row to the client.
DecodeEnd decodeImageData(GifPicture& pic, PictureClient& client, const uint8_t* pixelMap);

}  // namespace piktor
