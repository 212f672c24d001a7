#include "sending/ClassAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// ASCII letters only, whatever the locale; the bytes of a Polish letter come back unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A host name or an IPv4 address: labels of letters, digits and inner hyphens, joined by
// single dots, at most 253 characters, as the name system takes them.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) {
        return false;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = host.find('.', start);
        const std::string_view label = host.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // The empty test comes first because front and back need a character. It also refuses
        // "a..b" and a dot at either end, since each leaves an empty label.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(),
                         [](char c) { return IsLetterOrDigit(c) || c == '-'; })) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
}

// An IPv6 address as written in brackets: hexadecimal groups and colons (with "::"), and
// a dotted IPv4 ending; no zone, which a board on the class's network never needs.
bool IsIpv6Address(std::string_view host) {
    if (host.size() < 2 || host.size() > 45 || host.find(':') == std::string_view::npos) {
        return false;
    }
    const bool characters = std::all_of(host.begin(), host.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
    });
    // The second search starts one character past the first pair, so "1::2::3", with pairs at 1
    // and 4, is refused, while "fe80::1" has just one.
    const std::size_t doubled = host.find("::");
    return characters && host.find(":::") == std::string_view::npos &&
           (doubled == std::string_view::npos ||
            host.find("::", doubled + 1) == std::string_view::npos);
}

}  // namespace

// Host is kept without brackets, and a colon in it marks IPv6, as a host name cannot pass the
// reading with one. The brackets keep the port apart from the address: "[fe80::1]:8080".
std::string ClassAddress::Where() const {
    const bool ipv6 = Host.find(':') != std::string::npos;
    return (ipv6 ? "[" + Host + "]" : Host) + ":" + std::to_string(Port);
}

std::string ClassAddress::Typed() const {
    return Where() + "/" + Code;
}

std::variant<ClassAddress, std::string> ReadClassAddress(std::string_view text) {
    if (text.empty()) {
        return std::string("pusty adres");
    }
    std::string lowered(text.substr(0, std::min<std::size_t>(text.size(), 8)));
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
    if (lowered.starts_with("http://")) {
        text.remove_prefix(7);
    } else if (lowered.starts_with("https://")) {
        return std::string("tablica klasy mówi przez http://, nie przez https://");
    }
    // The last slash is the one that counts, so an extra one, as in "host/x/KOD", stays in the
    // host part and is refused there by IsHostName. The scheme has to be gone by now, or its own
    // slashes could be taken for this one.
    const std::size_t slash = text.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == text.size()) {
        return std::string("brak kodu klasy po ukośniku (ADRES/KOD)");
    }
    ClassAddress address;
    const std::string_view code = text.substr(slash + 1);
    for (const char c : code) {
        // Looked up and stored in upper case, so a code typed in small letters gives the same
        // Code. The characters are checked before the length, which decides the message when both
        // are wrong.
        if (ClassCodeAlphabet.find(Upper(c)) == std::string_view::npos) {
            return "kod klasy to " + std::to_string(ClassCodeLength) + " znaków spośród " +
                   std::string(ClassCodeAlphabet);
        }
        address.Code += Upper(c);
    }
    if (address.Code.size() != ClassCodeLength) {
        return "kod klasy ma " + std::to_string(ClassCodeLength) + " znaków, nie " +
               std::to_string(address.Code.size());
    }
    std::string_view where = text.substr(0, slash);
    std::string_view port;
    if (where.starts_with('[')) {
        const std::size_t close = where.find(']');
        if (close == std::string_view::npos) {
            return std::string("adres IPv6 bez zamykającego nawiasu ]");
        }
        address.Host = std::string(where.substr(1, close - 1));
        if (!IsIpv6Address(address.Host)) {
            return std::string("niepoprawny adres IPv6 w nawiasach");
        }
        where.remove_prefix(close + 1);
        // After the closing bracket comes either nothing or a colon with the port; "[::1]8080"
        // stops here.
        if (!where.empty() && !where.starts_with(':')) {
            return std::string("po adresie IPv6 w nawiasach może być tylko :PORT");
        }
        port = where.empty() ? where : where.substr(1);
        if (!where.empty() && port.empty()) {
            return std::string("brak numeru portu po dwukropku");
        }
    } else {
        // The first colon ends the host, so an IPv6 address without brackets does not get through:
        // "fe80::1" gives the host "fe80" and the port ":1", which fails as a number below. With
        // no colon, substr takes the whole text.
        const std::size_t colon = where.find(':');
        address.Host = std::string(where.substr(0, colon));
        if (colon != std::string_view::npos) {
            port = where.substr(colon + 1);
            if (port.empty()) {
                return std::string("brak numeru portu po dwukropku");
            }
        }
        if (address.Host.empty()) {
            return std::string("brak nazwy albo adresu komputera z tablicą");
        }
        if (!IsHostName(address.Host)) {
            return std::string("nazwa komputera może mieć tylko litery, cyfry, kropki i łączniki");
        }
    }
    // Host names do not depend on case, so one computer typed in two ways gives one Host.
    std::transform(address.Host.begin(), address.Host.end(), address.Host.begin(), Lower);
    // With no port typed, address.Port is left as it was when the address was created.
    if (!port.empty()) {
        int number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        // The whole text must be the number: "80a" stops before its end, "-5" does not begin with
        // a digit, and 70000 fits an int but not the range.
        if (error != std::errc() || end != port.data() + port.size() || !IsDigit(port.front()) ||
            number < 1 || number > 65535) {
            return std::string("port to liczba od 1 do 65535");
        }
        address.Port = number;
    }
    return address;
}
