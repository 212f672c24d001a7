#include "toolkit/ErrorText.h"

#include <new>

#include "platform/Exception.h"

std::string ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& known) {
        return ExceptionDisplayText(known.Message());
    } catch (const std::bad_alloc&) {
        return "Brak pamięci";
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        return "Nieznany błąd";
    }
}

std::string StartUpErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& known) {
        return ExceptionDisplayText(known.Message());
    } catch (...) {
        return ExceptionDisplayText("");
    }
}

std::string ExceptionDisplayText(const std::string& message) {
    // The last byte of a character beyond ASCII is above the full stop too, as is the
    // character itself.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + '.';
    }
    return message;
}
