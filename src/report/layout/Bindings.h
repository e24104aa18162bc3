// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QDateTime>
#include <QHash>

#include <functional>
#include <vector>

namespace r14::report {

class DataSource;
class DBCalc;
class Pipeline;
class Report;
class ReportObject;

// Where an object's field lives, resolved once per generation.
struct FieldRef
{
    Pipeline *pipeline = nullptr;
    DataSource *source = nullptr;
    int index = -1;
};

struct CalcBinding
{
    DBCalc *calc = nullptr;
    FieldRef field;
    int resetGroup = -1; // index of the group that restarts it; -1: never
};

// What one generation resolved from the definition and its data.
struct Bindings
{
    QHash<const ReportObject *, FieldRef> fields;
    QHash<const Report *, std::vector<CalcBinding>> calcs;
    QHash<const Report *, Pipeline *> pipelines;
    QDateTime printTime;
    // Opens a sub-report's data (when closed) and binds its fields, just before it prints.
    std::function<void(const Report &)> prepareChild;
};

} // namespace r14::report
