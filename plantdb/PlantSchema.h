// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

namespace r14::plantdb {

class SqliteDb;

// The application role of the ERP that the library enables at connect.
inline constexpr char16_t applicationRole[] = u"KELVO_USER";

// Tables and the catalog of the plant database, without indexes.
void createTables(SqliteDb &db);
// Indexes and planner statistics; run after a bulk load.
void createIndexes(SqliteDb &db);
// The database objects (package procedures and functions) as ORA_ROUTINES rows.
void installRoutines(SqliteDb &db);

// Adds or replaces a login; the name is stored in upper case, the password as a digest.
void addUser(SqliteDb &db, const QString &userName, const QString &password);
// Adds or replaces a role and its password digest.
void setRolePassword(SqliteDb &db, const QString &roleName, const QString &password);
// Lets a user open a company's data (read by KELVO.PERMISSAO_EMPRESA).
void grantCompany(SqliteDb &db, const QString &userName, int companyCode);

} // namespace r14::plantdb
