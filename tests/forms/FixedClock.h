// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "forms/UiServices.h"

#include <QDateTime>

namespace r14::test {

// A workstation clock that shows whatever time the test sets.
class FixedClock final : public forms::Clock
{
public:
    QDateTime time;
    QDateTime now() const override { return time; }
};

} // namespace r14::test
