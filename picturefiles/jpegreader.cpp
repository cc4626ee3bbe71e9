#include "picturefiles/jpegreader.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jerror.h>
#include <jpeglib.h>

#include "picturefiles/picturelimits.h"
#include "toolkit/messages.h"
#include "toolkit/toolkiterror.h"

namespace {

// A hostile progressive file can hold thousands of tiny scans, each of which makes libjpeg walk
// the whole coefficient buffer; real files have a dozen at most.
constexpr int kMaxScans = 500;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

struct ProgressMonitor {
    jpeg_progress_mgr pub;
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(errors->jump, 1);
}

// Warnings (corrupt data, premature end of file) are tolerated silently: what was decoded stays.
void OnMessage(j_common_ptr, int) {}
void OnOutputMessage(j_common_ptr) {}

void OnProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (dinfo->input_scan_number > kMaxScans) {
        cinfo->err->msg_code = JERR_BAD_PROGRESSION;
        cinfo->err->error_exit(cinfo);
    }
}

inline uchar Clamp255(int v) { return uchar(v < 0 ? 0 : v > 255 ? 255 : v); }

// Everything that libjpeg may longjmp out of lives here, with no C++ object constructed after the
// setjmp: the picture is a parameter owned by the caller. Returns 0 or libjpeg's message code.
int DecodeInto(const QByteArray& data, QImage& picture) {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    ProgressMonitor progress;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = OnError;
    errors.pub.emit_message = OnMessage;
    errors.pub.output_message = OnOutputMessage;

    if (setjmp(errors.jump)) {
        const int code = errors.pub.msg_code;
        jpeg_destroy_decompress(&cinfo);
        return code == 0 ? JERR_UNKNOWN_MARKER : code;
    }

    jpeg_create_decompress(&cinfo);
    // Bounded by the picture limit plus room for the coefficient buffers of a progressive file.
    cinfo.mem->max_memory_to_use = long(kMaxPictureBytes) * 2;
    progress.pub.progress_monitor = OnProgress;
    cinfo.progress = &progress.pub;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);

    if (PictureTooLarge(cinfo.image_width, cinfo.image_height)) {
        errors.pub.msg_code = JERR_IMAGE_TOO_BIG;
        OnError(reinterpret_cast<j_common_ptr>(&cinfo));
    }

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    cinfo.buffered_image = FALSE;
    cinfo.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&cinfo);

    picture = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    if (picture.isNull()) {
        errors.pub.msg_code = JERR_OUT_OF_MEMORY;
        OnError(reinterpret_cast<j_common_ptr>(&cinfo));
    }
    picture.fill(Qt::white);

    // Adobe writes CMYK inverted; the APP14 marker tells.
    const bool inverted = cmyk && cinfo.saw_Adobe_marker;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = picture.scanLine(int(cinfo.output_scanline));
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
        if (cmyk) {
            // Convert in place: both layouts take 4 bytes per pixel, and each pixel's samples
            // are read before its 32-bit value is written.
            uchar* p = row;
            QRgb* out = reinterpret_cast<QRgb*>(row);
            for (JDIMENSION x = 0; x < cinfo.output_width; ++x) {
                int c = p[4 * x], m = p[4 * x + 1], y = p[4 * x + 2], k = p[4 * x + 3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    y = 255 - y;
                    k = 255 - k;
                }
                out[x] = qRgb(Clamp255(c * k / 255), Clamp255(m * k / 255), Clamp255(y * k / 255));
            }
        }
    }
    // A file that ended early has had a fake end marker inserted by the source manager.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 0;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data) {
    QImage picture;
    const int code = DecodeInto(data, picture);
    if (code != 0) throw JpegError(code);
    return picture;
}

ToolkitError JpegTooLargeError() { return JpegError(JERR_IMAGE_TOO_BIG); }
