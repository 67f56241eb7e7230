/*
 * Printing's exception types, caught also as calc::Exception, whose constructors they inherit.
 */
#pragma once
#include "calc/errors.h"

namespace print {

class EPrinter : public calc::Exception {
public:
    using calc::Exception::Exception;
};

class EOSError : public calc::Exception {
public:
    using calc::Exception::Exception;
};

}  // namespace print
