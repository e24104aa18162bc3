// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "plantdb/PlantSchema.h"

#include "plantdb/PlantResources.h"
#include "plantdb/SqliteDb.h"

#include "db/Secret.h"

namespace r14::plantdb {

namespace {

// One catalog row per database object; the name also selects the body file under sql/routines.
struct Routine
{
    const char *name;
    const char *kind;
    // Comma-separated parameter names, or empty for none; bind stores the empty string as NULL.
    const char *params;
    // nullptr for procedures, which bind(const char *) stores as NULL in RETURN_TYPE.
    const char *returnType;
};

// Parameter names are those bound as :NAME in each body (sql/routines/<name>.sql).
constexpr Routine routines[] = {
    {"KELVO.PKG_KELVO.SET_EMPRESA", "PROCEDURE", "P_CODIGO_EMPRESA", nullptr},
    {"KELVO.PKG_KELVO.GET_EMPRESA", "FUNCTION", "", "NUMBER"},
    {"KELVO.SET_NLS_PARAMETERS", "PROCEDURE", "", nullptr},
    {"KELVO.PERMISSAO_EMPRESA", "FUNCTION", "P_CODIGO_EMPRESA", "NUMBER"},
    {"KELVO_VEN.NOTAS_PEDIDO", "FUNCTION", "P_SEQUENCIAL_PEDIDO", "VARCHAR2(4000)"},
    {"KELVO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO", "FUNCTION",
     "P_ID_REGISTRO_ABATE,P_BANDA,P_ID_LOTE_ENTRADA", "VARCHAR2(4000)"},
};

// Each call draws a new salt, so storing the same password twice gives different digests. The name
// is upper-cased before binding.
void storeDigest(SqliteDb &db, const char *sql, const QString &name, const QString &secret)
{
    const QByteArray salt = db::newSalt();
    SqliteStatement insert(db, sql);
    insert.bind(1, name.toUpper()).bindBlob(2, salt).bindBlob(3, db::hashSecret(secret, salt)).run();
}

} // namespace

void createTables(SqliteDb &db)
{
    db.exec(QString::fromUtf8(plantResource(QStringLiteral("sql/schema.sql"))));
}

void createIndexes(SqliteDb &db)
{
    db.exec(QString::fromUtf8(plantResource(QStringLiteral("sql/indexes.sql"))));
    // ANALYZE runs after the indexes exist, so the planner statistics cover them.
    db.exec("ANALYZE");
}

void installRoutines(SqliteDb &db)
{
    // OR REPLACE makes a row that conflicts on a uniqueness constraint overwrite the old one
    // instead of failing.
    SqliteStatement insert(db, "INSERT OR REPLACE INTO ORA_ROUTINES (NAME, KIND, PARAMS, RETURN_TYPE, BODY)"
                               " VALUES (?, ?, ?, ?, ?)");
    for (const Routine &routine : routines) {
        const QString name = QString::fromLatin1(routine.name);
        // A missing body file throws PlantDbError from plantResource. trimmed drops the whitespace
        // and newlines around the body.
        const QByteArray body = plantResource(QStringLiteral("sql/routines/%1.sql").arg(name)).trimmed();
        insert.bind(1, routine.name).bind(2, routine.kind).bind(3, routine.params)
            .bind(4, routine.returnType).bind(5, QString::fromUtf8(body)).run();
    }
}

void addUser(SqliteDb &db, const QString &userName, const QString &password)
{
    storeDigest(db, "INSERT OR REPLACE INTO ORA_USERS (USERNAME, SALT, PASSWORD_HASH) VALUES (?, ?, ?)",
                userName, password);
}

void setRolePassword(SqliteDb &db, const QString &roleName, const QString &password)
{
    storeDigest(db, "INSERT OR REPLACE INTO ORA_ROLES (ROLE_NAME, SALT, PASSWORD_HASH) VALUES (?, ?, ?)",
                roleName, password);
}

void grantCompany(SqliteDb &db, const QString &userName, int companyCode)
{
    // OR IGNORE skips a grant that conflicts with an existing row, so granting twice is no error.
    // The name is upper-cased as in addUser.
    SqliteStatement insert(db, "INSERT OR IGNORE INTO KELVO__USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (?, ?)");
    insert.bind(1, userName.toUpper()).bind(2, companyCode).run();
}

} // namespace r14::plantdb
