// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "plantdb/SessionSetUp.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "plantdb/PlantDbError.h"

#include <algorithm>

namespace r14::plantdb {

void setUpSession(db::Connection &open, const QString &rolePassword, double company)
{
    // Only ASCII letters and digits pass, and an empty password fails too, because the password is
    // pasted into the SET ROLE text below.
    const bool plain = !rolePassword.isEmpty() && std::all_of(rolePassword.begin(), rolePassword.end(), [](QChar ch) {
        return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
    });
    if (!plain)
        throw PlantDbError(QStringLiteral("A senha do papel KELVO_USER deve ter somente letras e dígitos."));

    // The statements run in order on one query: the role first, then the language settings, then
    // the company.
    db::Query setUp(&open);
    setUp.setSql({QStringLiteral("SET ROLE KELVO_USER IDENTIFIED BY ") + rolePassword});
    setUp.execSQL();
    setUp.setSql({QStringLiteral("BEGIN KELVO.SET_NLS_PARAMETERS; END;")});
    setUp.execSQL();
    setUp.setSql({QStringLiteral("BEGIN KELVO.PKG_KELVO.SET_EMPRESA(:empresa); END;")});
    // The company is bound as a float parameter rather than pasted into the text, so it needs no
    // check.
    setUp.paramByName(QStringLiteral("empresa")).setAsFloat(company);
    setUp.execSQL();
}

} // namespace r14::plantdb
