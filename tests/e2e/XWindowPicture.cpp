/*
 * Reads a window's pixels from an X server. It opens the display by name, looks up the window's
 * size, grabs its image and finds where its corner stands on the root window, then copies the
 * pixels row by row. A failure at any step gives no picture.
 */
#include "XWindowPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

std::optional<XWindowPicture> PictureOfXWindow(const std::string& name, unsigned long window)
{
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr)
        return std::nullopt;
    std::optional<XWindowPicture> picture;
    XWindowAttributes attributes;
    // A window gone in the meantime is an X error, not an end of the test.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) != 0)
        image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    Window child = 0;
    int left = 0;
    int top = 0;
    // The window's 0,0 translated to root coordinates gives its place on the screen; a failed
    // translation drops the image taken.
    if (image != nullptr &&
        XTranslateCoordinates(display, window, attributes.root, 0, 0, &left, &top, &child) == False) {
        XDestroyImage(image);
        image = nullptr;
    }
    if (image != nullptr) {
        picture.emplace();
        picture->left = left;
        picture->top = top;
        picture->width = attributes.width;
        picture->height = attributes.height;
        picture->pixels.reserve(static_cast<std::size_t>(attributes.width) * attributes.height);
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                picture->pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        XDestroyImage(image);
    }
    // X errors arrive late; syncing first lets the silent handler take them before the old handler
    // is restored.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return picture;
}

} // namespace e2e
