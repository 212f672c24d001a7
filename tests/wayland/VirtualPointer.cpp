// A pointer for a compositor without input devices, through the wlroots virtual-pointer
// protocol: `virtual_pointer [WIDTH HEIGHT]` reads lines "move X Y" (logical pixels of
// a layout WIDTH x HEIGHT, 1280 x 1024 when not given) from its standard input, puts the
// pointer there and answers "moved" once the compositor has it. The pointer exists while
// the program runs: a seat without one has no pointer at all, and its clients set no
// cursor. It ends at the end of its input.
//
// The two interfaces are declared here by hand, their requests only (the client sends
// and receives nothing else): the protocol's description is not in Debian's packages.

#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// Requests of zwlr_virtual_pointer_v1, in the protocol's order.
enum PointerRequest : uint32_t {
    Motion = 0,
    MotionAbsolute = 1,
    Button = 2,
    Axis = 3,
    Frame = 4,
    AxisSource = 5,
    AxisStop = 6,
    AxisDiscrete = 7,
    DestroyPointer = 8,
};

const wl_message pointerRequests[] = {
    {"motion", "uff", nullptr},   {"motion_absolute", "uuuuu", nullptr},
    {"button", "uuu", nullptr},   {"axis", "uuf", nullptr},
    {"frame", "", nullptr},       {"axis_source", "u", nullptr},
    {"axis_stop", "uu", nullptr}, {"axis_discrete", "uufi", nullptr},
    {"destroy", "", nullptr},
};
const wl_interface pointerInterface = {
    "zwlr_virtual_pointer_v1", 1, 9, pointerRequests, 0, nullptr,
};

const wl_interface* createTypes[] = {&wl_seat_interface, &pointerInterface};
const wl_message managerRequests[] = {
    {"create_virtual_pointer", "?on", createTypes},
    {"destroy", "", nullptr},
};
const wl_interface managerInterface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, managerRequests, 0, nullptr,
};

struct Globals {
    wl_proxy* manager = nullptr;
    wl_seat* seat = nullptr;
};

void Announce(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, managerInterface.name) == 0) {
        globals->manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &managerInterface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}

void Withdraw(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {Announce, Withdraw};

}  // namespace

int main(int argc, char** argv) {
    // The extent the absolute positions are given in: the layout's size.
    const uint32_t width = argc > 2 ? static_cast<uint32_t>(std::stoul(argv[1])) : 1280;
    const uint32_t height = argc > 2 ? static_cast<uint32_t>(std::stoul(argv[2])) : 1024;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "virtual_pointer: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.manager == nullptr || globals.seat == nullptr) {
        std::fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    auto* pointer =
        wl_proxy_marshal_flags(globals.manager, 0, &pointerInterface, 1, 0, globals.seat, nullptr);
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    uint32_t time = 0;
    std::string word;
    uint32_t x = 0;
    uint32_t y = 0;
    while (std::cin >> word >> x >> y) {
        if (word != "move") {
            std::fprintf(stderr, "virtual_pointer: unknown request %s\n", word.c_str());
            return 2;
        }
        time += 10;
        wl_proxy_marshal_flags(pointer, MotionAbsolute, nullptr, 1, 0, time, x, y, width, height);
        wl_proxy_marshal_flags(pointer, Frame, nullptr, 1, 0);
        wl_display_roundtrip(display);
        std::cout << "moved" << std::endl;
    }
    wl_proxy_marshal_flags(pointer, DestroyPointer, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
