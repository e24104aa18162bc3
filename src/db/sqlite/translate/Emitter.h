// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "db/sqlite/translate/Ast.h"

#include <QHash>
#include <QString>

#include <vector>

namespace r14::db::sqlite {

// One "?N" of the SQLite statement: a bind variable by name, or the statement's
// SYSDATE, taken once per execution.
struct BindSlot
{
    QString name;
    bool sysdate = false;
};

// Writes an analysed statement as SQLite SQL: Oracle functions become the ora_*
// functions, implicit conversions become explicit, (+) joins become LEFT JOINs,
// every result column gets its Oracle name and every name is quoted.
class Emitter
{
public:
    QString emit(const Statement &statement);
    const std::vector<BindSlot> &binds() const { return m_binds; }

private:
    void query(const Query &q);
    void branch(const SelectCore &core);
    void fromItem(const FromItem &item);
    void from(const SelectCore &core);
    void expr(const Expr &e);
    void as(const Expr &e, TypeFamily target);
    void comparison(const Expr &a, const QString &op, const Expr &b);
    void list(const std::vector<ExprPtr> &args, size_t first, TypeFamily target);
    void call(const Expr &e);
    void decode(const Expr &e);
    void insert(const Statement &s);
    void update(const Statement &s);
    void remove(const Statement &s);
    void bind(const QString &name, bool sysdate);

    QString m_out;
    std::vector<BindSlot> m_binds;
    QHash<QString, int> m_bindIndex;
};

QString quoteName(const QString &name);

} // namespace r14::db::sqlite
