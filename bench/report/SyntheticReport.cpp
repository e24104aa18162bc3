// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "SyntheticReport.h"

#include "report/data/MemoryDataSource.h"

#include <QDate>
#include <QStringList>

namespace r14::bench {

using report::FieldKind;

namespace {

// One table column, used both for the title row in each invoice header and for the detail band.
// `title` is UTF-8 display text and `field` is the data field name. `left` and `width` are in the
// page's millimetres, the same units as the 210 by 297 page.
struct Column
{
    const char *title;
    const char *field;
    double left;
    double width;
};

// Listed left to right, and each column starts just inside the previous one's right edge: Lote
// starts at 13.23, while Câmara ends at 0 + 13.494. So neighbouring outlines overlap slightly. The
// last column ends at 148.696 + 48.604 = 197.3, the width every full-width frame in the definition
// uses.
const Column kColumns[] = {
    {"Câmara", "CAMARA", 0, 13.494},        {"Lote", "LOTE", 13.23, 8.467},
    {"Sequêncial", "SEQUENCIA_ABATE", 21.433, 18.256}, {"Banda", "BANDA", 39.423, 11.378},
    {"SISBOV", "NUMERO_DIA", 50.536, 33.602}, {"Peso (kg)", "PESO", 83.873, 16.933},
    {"SIF", "CODIGO_SIF", 100.542, 8.202},   {"Expedição", "HORARIO_EXPEDICAO", 108.479, 21.43},
    {"Habilitação", "HABILITACAO", 129.646, 19.316}, {"Conforme Para", "STATUS", 148.696, 48.604},
};

// Wraps a member list in braces as one JSON object. Callers end their fragment with ", " and
// append geometry last, so the closing member carries no trailing comma.
QString obj(const QString &body)
{
    return u'{' + body + u'}';
}

// Emits the left, top, width and height members as one JSON member, so it can close any object
// body passed to obj.
QString geometry(double l, double t, double w, double h)
{
    return QStringLiteral("\"geometry\": [%1, %2, %3, %4]").arg(l).arg(t).arg(w).arg(h);
}

// A group footer band with a frame, a caption, a count of SEQUENCIA_ABATE and a PESO total, each
// calculation reset by `group`. `name` prefixes every object name, so "fam" yields famFrame,
// famLabel, famCount and so on, and the four footers never share a name. The weight total sits at
// 83.873 with width 16.933, exactly the PESO column, so it lines up under the weights. The "kg"
// label starts at 100.542, where the SIF column begins.
QString totalsFooter(const QString &name, const QString &group, const QString &caption)
{
    QStringList o;
    o << obj(QStringLiteral("\"kind\": \"shape\", \"name\": \"%1Frame\", ").arg(name) + geometry(0, 0, 197.3, 4.498));
    o << obj(QStringLiteral("\"kind\": \"label\", \"name\": \"%1Label\", \"text\": \"%2\", \"font\": \"Arial 9 bold\", \"align\": \"right\", ")
                 .arg(name, caption) + geometry(1, 0.529, 21.5, 3.968));
    o << obj(QStringLiteral("\"kind\": \"dbcalc\", \"name\": \"%1Count\", \"field\": \"SEQUENCIA_ABATE\", \"calc\": \"count\", "
                            "\"resetGroup\": \"%2\", \"font\": \"Arial 9 bold\", \"align\": \"right\", ")
                 .arg(name, group) + geometry(24.6, 0.529, 16.14, 3.969));
    o << obj(QStringLiteral("\"kind\": \"label\", \"name\": \"%1Pecas\", \"text\": \"Peças\", \"font\": \"Arial 9 bold\", ").arg(name)
             + geometry(41.8, 0.529, 9.26, 3.969));
    o << obj(QStringLiteral("\"kind\": \"dbcalc\", \"name\": \"%1Peso\", \"field\": \"PESO\", \"resetGroup\": \"%2\", "
                            "\"format\": \"#,0.000;-#,0.000\", \"font\": \"Arial 9 bold\", \"align\": \"right\", ")
                 .arg(name, group) + geometry(83.873, 0.53, 16.933, 3.704));
    o << obj(QStringLiteral("\"kind\": \"label\", \"name\": \"%1Kg\", \"text\": \"kg\", \"font\": \"Arial 9 bold\", \"align\": \"center\", ").arg(name)
             + geometry(100.542, 0.529, 3.704, 3.969));
    // The band height 4.498 equals the frame's height, so the frame fills the band.
    return QStringLiteral("{\"height\": 4.498, \"objects\": [%1]}").arg(o.join(u", "));
}

} // namespace

// Builds the page header objects and the per-column title and cell objects first, then substitutes
// them with the group and band geometries into one JSON template.
QByteArray syntheticDefinition()
{
    QStringList header;
    header << obj(u"\"kind\": \"label\", \"name\": \"title\", \"text\": \"Mapeamento Expedição Quartos\", \"font\": \"Arial 14 bold\", \"align\": \"right\", "_qs
                  + geometry(109.538, 11.642, 85.196, 5.821));
    header << obj(u"\"kind\": \"shape\", \"name\": \"filterFrame\", "_qs + geometry(0, 17.198, 197.3, 32.247));
    // Five filter rows, 4.4 apart from 19.6: row 4 starts at 19.6 + 17.6 = 37.2 and ends at 40.64,
    // inside filterFrame's 17.198 to 49.445. Both markers in each string are %1, so arg(i) fills
    // both, giving e.g. filterCaption0 and "Filtro 0:".
    for (int i = 0; i < 5; ++i) {
        header << obj(QStringLiteral("\"kind\": \"label\", \"name\": \"filterCaption%1\", \"text\": \"Filtro %1:\", \"font\": \"Arial 8 bold\", \"align\": \"right\", ").arg(i)
                      + geometry(9.5, 19.6 + i * 4.4, 24.9, 3.44));
        header << obj(QStringLiteral("\"kind\": \"label\", \"name\": \"filterText%1\", \"text\": \"<Todos>\", \"font\": \"Arial 8\", ").arg(i)
                      + geometry(36, 19.6 + i * 4.4, 106.4, 3.44));
    }

    // The first loop puts a bordered title rectangle and a centred title into `titles`, and an
    // outline rectangle that stretches with its parent into `cells`. The second loop then appends
    // the data objects, so in the detail band all ten rectangles come before all ten text objects.
    QStringList titles;
    QStringList cells;
    for (const Column &c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        titles << obj(QStringLiteral("\"kind\": \"shape\", \"name\": \"rectTitle%1\", ").arg(field) + geometry(c.left, 7.409, c.width, 8.731));
        // The title is inset 0.8 on each side, hence the width minus 1.6.
        titles << obj(QStringLiteral("\"kind\": \"label\", \"name\": \"title%1\", \"text\": \"%2\", \"font\": \"Arial 9 bold\", \"align\": \"center\", ")
                          .arg(field, QString::fromUtf8(c.title)) + geometry(c.left + 0.8, 9.525, c.width - 1.6, 3.704));
        cells << obj(QStringLiteral("\"kind\": \"shape\", \"name\": \"rectCell%1\", \"stretchWithParent\": true, ").arg(field)
                     + geometry(c.left, 0, c.width, 3.44));
    }
    for (const Column &c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        // STATUS becomes a dbmemo that stretches and wraps by character, so long status lists grow
        // the row. PESO gets the three-decimal number format. Every other field gets an empty %3
        // and stays a plain dbtext.
        const bool memo = field == u"STATUS";
        const bool weight = field == u"PESO";
        // %2 appears twice, so both the object name and the field get the field, e.g. name
        // "cellPESO" with field "PESO".
        cells << obj(QStringLiteral("\"kind\": \"%1\", \"name\": \"cell%2\", \"field\": \"%2\", \"font\": \"Arial 8\", \"align\": \"center\", %3")
                         .arg(memo ? u"dbmemo"_qs : u"dbtext"_qs, field,
                              memo ? u"\"stretch\": true, \"wrap\": \"chars\", "_qs
                                   : weight ? u"\"format\": \"#,0.000;-#,0.000\", "_qs : QString())
                     + geometry(c.left + 0.8, 0, c.width - 1.6, 3.44));
    }

    // Markers run %1 to %22. The first arg call fills %1 to %9, the second fills the lowest
    // remaining, %10 to %18 (titles go into the invoice header, cells into the detail band), and
    // the third fills %19 to %22. Each later call rescans text inserted by earlier ones, so no
    // inserted fragment may contain a percent sign followed by a digit. The number formats used
    // contain none.
    const QString json = QStringLiteral(R"({
  "name": "Mapeamento Expedição Quartos", "pipeline": "data",
  "page": {"width": 210, "height": 297, "margins": [6.35, 6.35, 6.35, 6.35]},
  "groups": [
    {"name": "gFamily", "break": "GRUPO", "keepTogether": true,
     "header": {"height": 5.027, "objects": [{"kind": "dbtext", "name": "family", "field": "GRUPO", "font": "Arial 10 bold", %1}]},
     "footer": %2},
    {"name": "gDate", "break": "DATA_SAIDA", "newPage": true,
     "header": {"height": 8.731, "objects": [
        {"kind": "label", "name": "dateCaption", "text": "Data Expedição:", "font": "Arial 10 bold", "align": "right", %3},
        {"kind": "dbtext", "name": "date", "field": "DATA_SAIDA", "font": "Arial 10 bold", %4}]},
     "footer": %5},
    {"name": "gOrder", "break": "SEQUENCIAL_PEDIDO",
     "header": {"height": 7.408, "visible": false},
     "footer": {"height": 0.265, "objects": [{"kind": "line", "name": "orderRule", %6}]}},
    {"name": "gInvoice", "break": "NOTA_SAIDA",
     "header": {"height": 16.14, "objects": [
        {"kind": "shape", "name": "orderBar", "fill": "#efefef", "outline": "none", %7},
        {"kind": "label", "name": "orderCaption", "text": "Pedido:", "font": "Arial 9 bold", %8},
        {"kind": "dbtext", "name": "invoice", "field": "NOTA_SAIDA", "font": "Arial 9 bold", %9},
        %10]},
     "footer": %11},
    {"name": "gProduct", "break": "CODIGO_PRODUTO",
     "header": {"height": 4.763, "objects": [
        {"kind": "shape", "name": "productFrame", "fill": "clear", %12},
        {"kind": "dbtext", "name": "product", "field": "CODIGO_PRODUTO", "font": "Arial 9 bold italic", "align": "right", %13}]},
     "footer": %14}
  ],
  "bands": {
    "pageHeader": {"height": 50.006, "dynamic": true, "objects": [%15]},
    "detail": {"height": 3.44, "dynamic": true, "objects": [%16]},
    "pageFooter": {"height": 3.704, "objects": [
       {"kind": "line", "name": "footerRule", %17},
       {"kind": "label", "name": "footerMaker", "text": "Software de expedição", "font": "Arial 8", %18},
       {"kind": "sysvar", "name": "printed", "variable": "printDateTime", "font": "Arial 8", %19},
       {"kind": "sysvar", "name": "pageOf", "variable": "pageNofM", "font": "Arial 8", "align": "right", %20}]},
    "summary": {"height": 5.556, "objects": [
       {"kind": "dbcalc", "name": "grandCount", "field": "SEQUENCIA_ABATE", "calc": "count", "font": "Arial 9 bold", %21},
       {"kind": "dbcalc", "name": "grandWeight", "field": "PESO", "format": "#,0.000;-#,0.000", "font": "Arial 9 bold", "align": "right", %22}]}
  }
})")
                             .arg(geometry(2.117, 0.529, 180.182, 3.969), totalsFooter(u"fam"_qs, u"gFamily"_qs, u"Total Família"_qs),
                                  geometry(2.644, 0, 27.348, 4.191), geometry(30.163, 0, 46.831, 3.969),
                                  totalsFooter(u"date"_qs, u"gDate"_qs, u"Total Data"_qs), geometry(0, 0, 197.3, 0.265),
                                  geometry(0, 0, 197.3, 7.408), geometry(1.588, 1.852, 11.642, 3.81),
                                  geometry(14.023, 1.852, 41.01, 3.704))
                             .arg(titles.join(u", "), totalsFooter(u"nf"_qs, u"gInvoice"_qs, u"Total NF"_qs),
                                  geometry(0, 0, 197.3, 4.763), geometry(18.256, 0.528, 16.669, 3.683),
                                  totalsFooter(u"prod"_qs, u"gProduct"_qs, u"Total Produto"_qs), header.join(u", "),
                                  cells.join(u", "), geometry(0, 0, 197.3, 3.704), geometry(0, 0.445, 40, 3.26))
                             .arg(geometry(148.696, 0.445, 22.013, 3.26), geometry(160, 0.529, 37.3, 3.175),
                                  geometry(24.077, 0.524, 17.198, 3.704), geometry(154.777, 0.795, 28.575, 3.704));
    // Encoded as UTF-8 because titles and captions contain accented characters.
    return json.toUtf8();
}

// The fields are declared in the same order as the values in each appendRow list, and the two must
// stay aligned. Only PESO, SEQUENCIA_ABATE and SEQUENCIAL_PEDIDO are numeric, and they receive a
// double, an int and an int.
void fillSyntheticRows(report::MemoryDataSource &rows, int count)
{
    const char *fields[] = {"GRUPO", "DATA_SAIDA", "SEQUENCIAL_PEDIDO", "NOTA_SAIDA", "CODIGO_PRODUTO",
                            "CAMARA", "LOTE", "SEQUENCIA_ABATE", "BANDA", "NUMERO_DIA", "PESO",
                            "CODIGO_SIF", "HORARIO_EXPEDICAO", "HABILITACAO", "STATUS"};
    for (const char *f : fields) {
        const bool number = qstrcmp(f, "PESO") == 0 || qstrcmp(f, "SEQUENCIA_ABATE") == 0
            || qstrcmp(f, "SEQUENCIAL_PEDIDO") == 0;
        rows.addField(QString::fromLatin1(f), number ? FieldKind::Number : FieldKind::Text);
    }
    const QStringList families{u"Traseiro"_qs, u"Ponta de Agulha"_qs, u"Dianteiro"_qs};
    const QStringList statuses{u"UE"_qs, u"CHINA"_qs, u"UE / CHINA / HILTON"_qs, u"LISTA TRACES"_qs,
                               u"UE / CHINA / HILTON / RUSSIA / ARABIA SAUDITA / EGITO"_qs};
    // A fixed seed makes every run with the same count produce identical rows. next() is a 32-bit
    // linear congruential step that wraps modulo 2^32 and returns bits 8 to 23, a value from 0 to
    // 65535. The calls sit inside a braced list, which C++ evaluates left to right, so each column
    // always draws the same position in the sequence.
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    // Rows split into three families of count / 3 each, at least 1. Rows past 3 × perFamily are
    // clamped into the last family: with 20000 rows, perFamily is 6666, so rows 19998 and 19999
    // join Dianteiro, which gets 6668 rows.
    const int perFamily = qMax(1, count / 3);
    for (int i = 0; i < count; ++i) {
        const int family = qMin(2, i / perFamily);
        // The date restarts at the same first day for each family and advances one day per 2000
        // rows within it; inFamily 4500 gives addDays(2), the third day.
        const int inFamily = i - family * perFamily;
        const QDate date = QDate(2024, 1, 1).addDays(inFamily / 2000);
        // Order, invoice and product break every 150, 75 and 25 rows counted from row 0, so each
        // order holds two invoices and each invoice three products. Product codes cycle through
        // 2000 to 2039. Weights run from 60.000 to 149.999, hours from 06 to 17 with zero padding,
        // and the 3000000000LL literal keeps NUMERO_DIA's arithmetic above the int range.
        const int order = i / 150;
        const int invoice = i / 75;
        const int product = i / 25;
        rows.appendRow({families[family], date.toString(u"dd/MM/yyyy"_qs), order,
                        QStringLiteral("%1").arg(100000 + invoice), QStringLiteral("%1").arg(2000 + product % 40),
                        QStringLiteral("C%1").arg(1 + next() % 12), QString::number(300 + i / 400), 10000 + i,
                        (i % 2) ? u"B"_qs : u"A"_qs, QStringLiteral("105%1").arg(3000000000LL + i),
                        60.0 + (next() % 90000) / 1000.0, QStringLiteral("%1").arg(1000 + next() % 9),
                        QStringLiteral("%1:%2").arg(6 + next() % 12, 2, 10, QChar(u'0')).arg(next() % 60, 2, 10, QChar(u'0')),
                        u"HAB-%1"_qs.arg(next() % 7), statuses[next() % statuses.size()]});
    }
}

} // namespace r14::bench
