// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/definition/DefinitionLoader.h"

#include "report/ReportError.h"
#include "report/definition/Containers.h"
#include "report/definition/GraphicObjects.h"
#include "report/definition/Report.h"
#include "report/definition/TextObjects.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace r14::report {

namespace {

// Reads a JSON report definition into a Report. loadReport parses the text and reports syntax
// errors by line and column. Loader then walks the object in a fixed order: page setup, groups
// with their header and footer bands, then the fixed bands, and for each band its objects with
// their geometry, nested region children and child-report definitions. Any unknown key, missing
// required attribute or bad value throws a ReportError naming the source, the place and the
// problem, so loading stops at the first fault and the caller never receives a partial report.
// Lengths are read in millimetres and stored as micrometres.
class Loader
{
public:
    // An empty source name is replaced by a placeholder, so messages always name something.
    explicit Loader(const QString &source)
        : m_source(source.isEmpty() ? QStringLiteral("(sem nome)") : source)
    {
    }

    void loadReport(Report &report, const QJsonObject &json, bool child);

private:
    // Callers rely on this never returning: code after a fail call, such as the use of a
    // still-null object after the last branch of loadObject, is never reached.
    [[noreturn]] void fail(const QString &where, const QString &what) const
    {
        throw ReportError(QStringLiteral("Definição de relatório %1: %2: %3").arg(m_source, where, what));
    }

    void checkKeys(const QString &where, const QJsonObject &json, const QStringList &allowed) const;
    void loadBand(Band &band, const QJsonObject &json);
    std::unique_ptr<ReportObject> loadObject(const QJsonObject &json, Band &band);
    void loadChildren(Region &region, const QJsonArray &children, Band &band);
    void loadGeometry(ReportObject &object, const QJsonObject &json);
    void loadText(TextObject &object, const QJsonObject &json);
    FontSpec parseFont(const QString &where, const QString &text) const;
    QColor parseColor(const QString &where, const QJsonValue &value, const QColor &fallback) const;
    QString requireString(const QString &where, const QJsonObject &json, const QString &key) const;

    QString m_source;
};

void Loader::checkKeys(const QString &where, const QJsonObject &json, const QStringList &allowed) const
{
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Keys are checked strictly, so a misspelt attribute stops loading instead of being
        // ignored.
        if (!allowed.contains(it.key()))
            fail(where, QStringLiteral("atributo desconhecido \"%1\"").arg(it.key()));
    }
}

QString Loader::requireString(const QString &where, const QJsonObject &json, const QString &key) const
{
    const QJsonValue value = json.value(key);
    // A missing key, a value that is not a string and an empty string all count as missing, so
    // "name": 5 fails here.
    if (!value.isString() || value.toString().isEmpty())
        fail(where, QStringLiteral("falta o atributo \"%1\"").arg(key));
    return value.toString();
}

FontSpec Loader::parseFont(const QString &where, const QString &text) const
{
    // "Arial 8 bold italic": family words, a size in points, style words.
    FontSpec font;
    QStringList family;
    bool sized = false;
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    // Family words are taken only until a size appears; after it only style words are accepted.
    // "Courier New 9 bold" gives family "Courier New", 9 pt, bold. "Arial bold 8" also works,
    // because style words are checked before family words. "9 Arial" fails, and so does any family
    // that contains a number word.
    for (const QString &word : words) {
        bool ok = false;
        const double size = word.toDouble(&ok);
        if (ok) {
            // Sizes outside (0, 200] points fail. A second number replaces the first.
            if (size <= 0 || size > 200)
                fail(where, QStringLiteral("tamanho de fonte inválido \"%1\"").arg(word));
            font.pointSize = size;
            sized = true;
        } else if (word == u"bold") {
            font.bold = true;
        } else if (word == u"italic") {
            font.italic = true;
        } else if (word == u"underline") {
            font.underline = true;
        } else if (!sized) {
            family.append(word);
        } else {
            fail(where, QStringLiteral("estilo de fonte desconhecido \"%1\"").arg(word));
        }
    }
    // With no family words, or no size, the FontSpec keeps its defaults for them.
    if (!family.isEmpty())
        font.family = family.join(u' ');
    return font;
}

QColor Loader::parseColor(const QString &where, const QJsonValue &value, const QColor &fallback) const
{
    // An absent key gives the caller's fallback. true gives black and false gives an invalid
    // QColor, the same as "clear" or "none".
    if (value.isUndefined())
        return fallback;
    if (value.isBool())
        return value.toBool() ? QColor(Qt::black) : QColor();
    const QString text = value.toString();
    if (text == u"clear" || text == u"none")
        return QColor();
    if (text == u"windowText" || text == u"windowFrame")
        return QColor(Qt::black);
    // Anything else goes to QColor::fromString. A number or a JSON null reaches it as empty text
    // and fails as an invalid colour.
    const QColor color = QColor::fromString(text);
    if (!color.isValid())
        fail(where, QStringLiteral("cor inválida \"%1\"").arg(text));
    return color;
}

void Loader::loadGeometry(ReportObject &object, const QJsonObject &json)
{
    // Exactly four numbers are required (left, top, width, height in mm), and a missing key fails
    // too. [10, 5, 50.8, 4] becomes 10000, 5000, 50800 and 4000 µm.
    const QJsonArray geometry = json.value(QStringLiteral("geometry")).toArray();
    if (geometry.size() != 4)
        fail(object.name(), QStringLiteral("\"geometry\" deve ter esquerda, topo, largura e altura em mm"));
    double v[4];
    for (int i = 0; i < 4; ++i) {
        if (!geometry[i].isDouble())
            fail(object.name(), QStringLiteral("\"geometry\" deve ter só números"));
        v[i] = geometry[i].toDouble();
    }
    object.setGeometryUm(umFromMm(v[0]), umFromMm(v[1]), umFromMm(v[2]), umFromMm(v[3]));
}

void Loader::loadText(TextObject &object, const QJsonObject &json)
{
    // The font is replaced only when the key is given. The colour is set after it, so replacing
    // the whole font spec cannot undo the colour; with no colour key the text is black.
    if (json.contains(QStringLiteral("font")))
        object.setFont(parseFont(object.name(), json.value(QStringLiteral("font")).toString()));
    object.font().color = parseColor(object.name(), json.value(QStringLiteral("color")), Qt::black);
    // Alignment defaults to left, and any value other than the three names fails.
    const QString align = json.value(QStringLiteral("align")).toString(QStringLiteral("left"));
    if (align == u"left")
        object.setAlignment(Alignment::Left);
    else if (align == u"center")
        object.setAlignment(Alignment::Center);
    else if (align == u"right")
        object.setAlignment(Alignment::Right);
    else
        fail(object.name(), QStringLiteral("alinhamento desconhecido \"%1\"").arg(align));
    object.setAutoSize(json.value(QStringLiteral("autoSize")).toBool());
    object.setStretch(json.value(QStringLiteral("stretch")).toBool());
    // Wrapping defaults to words, and only "words" and "chars" are accepted.
    const QString wrap = json.value(QStringLiteral("wrap")).toString(QStringLiteral("words"));
    if (wrap != u"words" && wrap != u"chars")
        fail(object.name(), QStringLiteral("quebra de linha desconhecida \"%1\"").arg(wrap));
    object.setWrapMode(wrap == u"chars" ? WrapMode::Characters : WrapMode::Words);
    // An absent format or blankWhenZero gives an empty format and false.
    object.setDisplayFormat(json.value(QStringLiteral("format")).toString());
    object.setBlankWhenZero(json.value(QStringLiteral("blankWhenZero")).toBool());
}

std::unique_ptr<ReportObject> Loader::loadObject(const QJsonObject &json, Band &band)
{
    // The object has no name yet, so an error here is placed by its band.
    const QString name = requireString(QStringLiteral("banda %1").arg(band.name()), json,
                                       QStringLiteral("name"));
    // Names are checked against everything already registered with the band's report, including
    // group bands' objects and region children loaded earlier.
    if (band.report()->findObject(name))
        fail(name, QStringLiteral("nome repetido"));
    const QString kind = requireString(name, json, QStringLiteral("kind"));
    // Every kind accepts the common keys. Text kinds add the text keys, and each branch adds its
    // own, so the check after the branches matches the kind that was built.
    const QStringList common{QStringLiteral("name"), QStringLiteral("kind"), QStringLiteral("geometry"),
                             QStringLiteral("visible"), QStringLiteral("shiftRelativeTo")};
    const QStringList text{QStringLiteral("font"), QStringLiteral("color"), QStringLiteral("align"),
                           QStringLiteral("autoSize"), QStringLiteral("stretch"), QStringLiteral("wrap"),
                           QStringLiteral("format"), QStringLiteral("blankWhenZero")};
    std::unique_ptr<ReportObject> object;
    QStringList allowed = common;

    // Label and memo differ only in kind and multi-line. A missing text gives an empty label.
    if (kind == u"label" || kind == u"memo") {
        auto label = std::make_unique<Label>(name, kind == u"memo" ? ObjectKind::Memo : ObjectKind::Label);
        label->setText(json.value(QStringLiteral("text")).toString());
        label->setMultiLine(kind == u"memo");
        allowed << text << QStringLiteral("text");
        object = std::move(label);
    } else if (kind == u"dbtext" || kind == u"dbmemo") {
        auto field = std::make_unique<DBText>(name, kind == u"dbmemo" ? ObjectKind::DBMemo : ObjectKind::DBText);
        // Data-bound texts must name a field; whether the field exists is only checked when the
        // data is read.
        field->setFieldName(requireString(name, json, QStringLiteral("field")));
        field->setMultiLine(kind == u"dbmemo");
        allowed << text << QStringLiteral("field");
        object = std::move(field);
    } else if (kind == u"dbcalc") {
        auto calc = std::make_unique<DBCalc>(name);
        calc->setFieldName(requireString(name, json, QStringLiteral("field")));
        // The calculation defaults to sum. The reset group name is stored as given, without a
        // check here.
        const QString type = json.value(QStringLiteral("calc")).toString(QStringLiteral("sum"));
        if (type != u"sum" && type != u"count")
            fail(name, QStringLiteral("cálculo desconhecido \"%1\"").arg(type));
        calc->setCalcType(type == u"count" ? CalcType::Count : CalcType::Sum);
        calc->setResetGroup(json.value(QStringLiteral("resetGroup")).toString());
        allowed << text << QStringLiteral("field") << QStringLiteral("calc") << QStringLiteral("resetGroup");
        object = std::move(calc);
    } else if (kind == u"sysvar") {
        auto var = std::make_unique<SystemVariable>(name);
        // The variable is required and must be one of the four names below.
        const QString type = requireString(name, json, QStringLiteral("variable"));
        if (type == u"printDateTime")
            var->setVariable(SystemVariableType::PrintDateTime);
        else if (type == u"pageNumber")
            var->setVariable(SystemVariableType::PageNumber);
        else if (type == u"pageCount")
            var->setVariable(SystemVariableType::PageCount);
        else if (type == u"pageNofM")
            var->setVariable(SystemVariableType::PageNofM);
        else
            fail(name, QStringLiteral("variável desconhecida \"%1\"").arg(type));
        // The date format is set only when given, otherwise the object keeps its own default.
        if (json.contains(QStringLiteral("dateFormat")))
            var->setDateFormat(json.value(QStringLiteral("dateFormat")).toString());
        allowed << text << QStringLiteral("variable") << QStringLiteral("dateFormat");
        object = std::move(var);
    } else if (kind == u"shape") {
        auto shape = std::make_unique<Shape>(name);
        // A shape defaults to a white fill, a black outline and a 0.75 pt pen. A penWidth that is
        // not a number also gives 0.75.
        shape->setFill(parseColor(name, json.value(QStringLiteral("fill")), Qt::white));
        shape->setOutline(parseColor(name, json.value(QStringLiteral("outline")), Qt::black));
        shape->setPenWidthPt(json.value(QStringLiteral("penWidth")).toDouble(0.75));
        shape->setStretchWithParent(json.value(QStringLiteral("stretchWithParent")).toBool());
        allowed << QStringLiteral("fill") << QStringLiteral("outline") << QStringLiteral("penWidth")
                << QStringLiteral("stretchWithParent");
        object = std::move(shape);
    } else if (kind == u"line") {
        auto line = std::make_unique<Line>(name);
        // The edge defaults to top, and only the four edge names are accepted.
        const QString edge = json.value(QStringLiteral("edge")).toString(QStringLiteral("top"));
        if (edge == u"top")
            line->setEdge(LineEdge::Top);
        else if (edge == u"bottom")
            line->setEdge(LineEdge::Bottom);
        else if (edge == u"left")
            line->setEdge(LineEdge::Left);
        else if (edge == u"right")
            line->setEdge(LineEdge::Right);
        else
            fail(name, QStringLiteral("borda desconhecida \"%1\"").arg(edge));
        line->setWeightPt(json.value(QStringLiteral("weight")).toDouble(0.75));
        line->setColor(parseColor(name, json.value(QStringLiteral("color")), Qt::black));
        line->setStretchWithParent(json.value(QStringLiteral("stretchWithParent")).toBool());
        allowed << QStringLiteral("edge") << QStringLiteral("weight") << QStringLiteral("color")
                << QStringLiteral("stretchWithParent");
        object = std::move(line);
    } else if (kind == u"image") {
        auto image = std::make_unique<Image>(name);
        // Unlike other flags, which default to false, the image flags all default to true.
        image->setStretch(json.value(QStringLiteral("stretch")).toBool(true));
        image->setKeepAspectRatio(json.value(QStringLiteral("keepAspect")).toBool(true));
        image->setCentered(json.value(QStringLiteral("center")).toBool(true));
        allowed << QStringLiteral("stretch") << QStringLiteral("keepAspect") << QStringLiteral("center");
        object = std::move(image);
    } else if (kind == u"region") {
        auto region = std::make_unique<Region>(name);
        // Region colours default to an invalid QColor, the same as "none".
        region->setFill(parseColor(name, json.value(QStringLiteral("fill")), QColor()));
        region->setOutline(parseColor(name, json.value(QStringLiteral("outline")), QColor()));
        region->setStretch(json.value(QStringLiteral("stretch")).toBool());
        allowed << QStringLiteral("fill") << QStringLiteral("outline") << QStringLiteral("stretch")
                << QStringLiteral("objects");
        object = std::move(region);
    } else if (kind == u"subreport") {
        auto sub = std::make_unique<SubReport>(name);
        sub->setKeepTogether(json.value(QStringLiteral("keepTogether")).toBool());
        // The "report" key is allowed here but loaded by the caller, where the band's report is at
        // hand to become the child's parent.
        allowed << QStringLiteral("keepTogether") << QStringLiteral("report");
        object = std::move(sub);
    } else {
        fail(name, QStringLiteral("tipo de objeto desconhecido \"%1\"").arg(kind));
    }
    // The key check runs only after the object is built, so an unknown kind fails on its kind
    // before any key is checked.
    checkKeys(name, json, allowed);
    // Objects are visible unless the file says otherwise. shiftRelativeTo is stored as given,
    // empty when absent.
    object->setVisible(json.value(QStringLiteral("visible")).toBool(true));
    object->setShiftRelativeTo(json.value(QStringLiteral("shiftRelativeTo")).toString());
    // Text attributes are read only for TextObject kinds, after the common ones.
    if (auto *textObject = dynamic_cast<TextObject *>(object.get()))
        loadText(*textObject, json);
    return object;
}

void Loader::loadChildren(Region &region, const QJsonArray &children, Band &band)
{
    for (const QJsonValue &value : children) {
        if (!value.isObject())
            fail(region.name(), QStringLiteral("\"objects\" deve conter objetos"));
        // The child is registered through the region's band before its geometry is set, so a
        // repeated name fails before any geometry error.
        auto child = loadObject(value.toObject(), band);
        ReportObject *raw = region.addChild(std::move(child));
        // Positions come straight from the file in band coordinates, after the region's own
        // position was set.
        loadGeometry(*raw, value.toObject());
        if (raw->kind() == ObjectKind::Region)
            loadChildren(*static_cast<Region *>(raw), value.toObject().value(QStringLiteral("objects")).toArray(), band);
        // A sub-report inside a region is rejected only after it has been built and added; the
        // throw discards the whole report anyway.
        if (raw->kind() == ObjectKind::SubReport)
            fail(raw->name(), QStringLiteral("sub-relatório dentro de região não é suportado"));
    }
}

void Loader::loadBand(Band &band, const QJsonObject &json)
{
    const QString where = QStringLiteral("banda %1").arg(band.name());
    // A band requires a numeric height in mm. dynamic defaults to false and visible to true.
    checkKeys(where, json, {QStringLiteral("name"), QStringLiteral("height"), QStringLiteral("dynamic"),
                            QStringLiteral("visible"), QStringLiteral("objects")});
    if (!json.value(QStringLiteral("height")).isDouble())
        fail(where, QStringLiteral("falta a altura (\"height\", em mm)"));
    band.setHeightUm(umFromMm(json.value(QStringLiteral("height")).toDouble()));
    band.setDynamicHeight(json.value(QStringLiteral("dynamic")).toBool());
    band.setVisible(json.value(QStringLiteral("visible")).toBool(true));
    for (const QJsonValue &value : json.value(QStringLiteral("objects")).toArray()) {
        if (!value.isObject())
            fail(where, QStringLiteral("\"objects\" deve conter objetos"));
        const QJsonObject objectJson = value.toObject();
        // addObject registers the object by name before its geometry and children are read.
        ReportObject *object = band.addObject(loadObject(objectJson, band));
        loadGeometry(*object, objectJson);
        if (object->kind() == ObjectKind::Region)
            loadChildren(*static_cast<Region *>(object), objectJson.value(QStringLiteral("objects")).toArray(), band);
        if (object->kind() == ObjectKind::SubReport) {
            // The child report's parent is set before loading. Loading it with child = true makes
            // messages say "relatório filho", and the result replaces the SubReport's empty
            // default child.
            auto child = std::make_unique<Report>();
            child->setParent(band.report());
            const QJsonValue childJson = objectJson.value(QStringLiteral("report"));
            if (!childJson.isObject())
                fail(object->name(), QStringLiteral("falta o relatório filho (\"report\")"));
            loadReport(*child, childJson.toObject(), true);
            static_cast<SubReport *>(object)->setChildReport(std::move(child));
        }
    }
    // The padding is frozen from the loaded positions, e.g. a 20 mm band whose lowest object ends
    // at 15 mm keeps 5000 µm.
    band.setBottomPaddingUm(band.bottomPaddingUm());
}

void Loader::loadReport(Report &report, const QJsonObject &json, bool child)
{
    const QString where = child ? QStringLiteral("relatório filho") : QStringLiteral("relatório");
    checkKeys(where, json, {QStringLiteral("name"), QStringLiteral("pipeline"), QStringLiteral("page"),
                            QStringLiteral("printDialog"), QStringLiteral("bands"), QStringLiteral("groups")});
    // Name, pipeline and printDialog are optional and default to empty or false.
    report.setName(json.value(QStringLiteral("name")).toString());
    report.setPipelineName(json.value(QStringLiteral("pipeline")).toString());
    report.setShowPrintDialog(json.value(QStringLiteral("printDialog")).toBool());

    // Without "page" the report keeps its own defaults. With it, a missing width or height becomes
    // 210 × 297 mm, margins are replaced only when given, and then there must be exactly four of
    // them.
    if (json.contains(QStringLiteral("page"))) {
        const QJsonObject page = json.value(QStringLiteral("page")).toObject();
        checkKeys(QStringLiteral("page"), page, {QStringLiteral("width"), QStringLiteral("height"),
                                                 QStringLiteral("margins")});
        PageSetup &setup = report.pageSetup();
        setup.paperWidth = umFromMm(page.value(QStringLiteral("width")).toDouble(210));
        setup.paperHeight = umFromMm(page.value(QStringLiteral("height")).toDouble(297));
        const QJsonArray margins = page.value(QStringLiteral("margins")).toArray();
        if (!margins.isEmpty()) {
            if (margins.size() != 4)
                fail(QStringLiteral("page"), QStringLiteral("\"margins\" deve ter esquerda, topo, direita e base em mm"));
            setup.marginLeft = umFromMm(margins[0].toDouble());
            setup.marginTop = umFromMm(margins[1].toDouble());
            setup.marginRight = umFromMm(margins[2].toDouble());
            setup.marginBottom = umFromMm(margins[3].toDouble());
        }
        // The check runs after every value is set, so width, height and margins are judged
        // together.
        if (setup.printableWidthUm() <= 0 || setup.printableHeightUm() <= 0)
            fail(QStringLiteral("page"), QStringLiteral("as margens não deixam área de impressão"));
    }

    const QJsonObject bands = json.value(QStringLiteral("bands")).toObject();
    // Only these five bands are valid keys under "bands"; group bands come from "groups".
    const QList<QPair<QString, BandType>> kinds{
        {QStringLiteral("title"), BandType::Title},         {QStringLiteral("pageHeader"), BandType::PageHeader},
        {QStringLiteral("detail"), BandType::Detail},       {QStringLiteral("pageFooter"), BandType::PageFooter},
        {QStringLiteral("summary"), BandType::Summary}};
    QStringList bandKeys;
    for (const auto &kind : kinds)
        bandKeys.append(kind.first);
    checkKeys(QStringLiteral("bands"), bands, bandKeys);
    // Groups come first so that totals in any band can name them.
    for (const QJsonValue &value : json.value(QStringLiteral("groups")).toArray()) {
        // A group entry that is not an object becomes an empty object and fails on its missing
        // name.
        const QJsonObject groupJson = value.toObject();
        const QString name = requireString(QStringLiteral("grupo"), groupJson, QStringLiteral("name"));
        checkKeys(name, groupJson, {QStringLiteral("name"), QStringLiteral("break"), QStringLiteral("newPage"),
                                    QStringLiteral("keepTogether"), QStringLiteral("header"),
                                    QStringLiteral("footer")});
        Group &group = report.addGroup(name);
        group.setBreakField(requireString(name, groupJson, QStringLiteral("break")));
        group.setNewPage(groupJson.value(QStringLiteral("newPage")).toBool());
        group.setKeepTogether(groupJson.value(QStringLiteral("keepTogether")).toBool());
        // Both bands are renamed first and then registered, so the registry gets the final name,
        // and both are always registered even when the file omits them. A band is loaded only when
        // its object has keys.
        for (auto [key, band] : {std::pair{QStringLiteral("header"), &group.header()},
                                 std::pair{QStringLiteral("footer"), &group.footer()}}) {
            const QJsonObject bandJson = groupJson.value(key).toObject();
            if (bandJson.contains(QStringLiteral("name")))
                band->setName(bandJson.value(QStringLiteral("name")).toString());
            report.registerBand(band);
            if (!bandJson.isEmpty())
                loadBand(*band, bandJson);
        }
    }
    // Fixed bands are created in this list's order whatever the order in the file, and absent keys
    // create no band.
    for (const auto &[key, type] : kinds) {
        if (!bands.contains(key))
            continue;
        const QJsonObject bandJson = bands.value(key).toObject();
        // The band name defaults to its key, e.g. "detail".
        Band &band = report.createBand(type, bandJson.value(QStringLiteral("name")).toString(key));
        loadBand(band, bandJson);
    }
    // A report that names a pipeline must have a detail band; one without a pipeline needs no
    // detail band.
    if (!report.pipelineName().isEmpty() && !report.detail())
        fail(where, QStringLiteral("relatório com dados precisa de uma banda de detalhe"));
}

// Portuguese texts for the parse errors listed, and Qt's own text for any other.
QString jsonErrorText(const QJsonParseError &error)
{
    switch (error.error) {
    case QJsonParseError::UnterminatedObject: return QStringLiteral("objeto não terminado");
    case QJsonParseError::MissingNameSeparator: return QStringLiteral("falta \":\" depois do nome");
    case QJsonParseError::UnterminatedArray: return QStringLiteral("lista não terminada");
    case QJsonParseError::MissingValueSeparator: return QStringLiteral("falta \",\" entre valores");
    case QJsonParseError::IllegalValue: return QStringLiteral("valor inválido");
    case QJsonParseError::TerminationByNumber: return QStringLiteral("texto terminado no meio de um número");
    case QJsonParseError::IllegalNumber: return QStringLiteral("número inválido");
    case QJsonParseError::IllegalEscapeSequence: return QStringLiteral("sequência de escape inválida");
    case QJsonParseError::IllegalUTF8String: return QStringLiteral("texto com UTF-8 inválido");
    case QJsonParseError::UnterminatedString: return QStringLiteral("texto entre aspas não terminado");
    case QJsonParseError::MissingObject: return QStringLiteral("era esperado um objeto");
    case QJsonParseError::GarbageAtEnd: return QStringLiteral("conteúdo depois do fim");
    default: return error.errorString();
    }
}

} // namespace

std::unique_ptr<Report> loadReport(const QByteArray &json, const QString &sourceName)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    const QString name = sourceName.isEmpty() ? QStringLiteral("(sem nome)") : sourceName;
    if (error.error != QJsonParseError::NoError) {
        const QByteArray head = json.left(error.offset);
        const int line = int(head.count('\n')) + 1;
        // Qt points just past the character it could not take.
        const int column = qMax(1, int(error.offset - (head.lastIndexOf('\n') + 1)));
        throw ReportError(QStringLiteral("Definição de relatório %1 inválida na linha %2, coluna %3: %4")
                              .arg(name)
                              .arg(line)
                              .arg(column)
                              .arg(jsonErrorText(error)));
    }
    // Well-formed JSON whose top level is an array or a single value is also rejected.
    if (!document.isObject())
        throw ReportError(QStringLiteral("Definição de relatório %1 inválida: o conteúdo deve ser um objeto").arg(name));
    auto report = std::make_unique<Report>();
    // The raw name is passed on, since the Loader substitutes the placeholder itself.
    Loader(sourceName).loadReport(*report, document.object(), false);
    return report;
}

std::unique_ptr<Report> loadReportFile(const QString &path)
{
    QFile file(path);
    // The message carries both the path and Qt's reason for the failure.
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Não foi possível ler a definição de relatório %1: %2")
                              .arg(path, file.errorString()));
    // The path becomes the source name in every later message.
    return loadReport(file.readAll(), path);
}

} // namespace r14::report
