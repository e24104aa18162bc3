// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "plantdb/Names.h"

#include "plantdb/Random.h"

namespace r14::plantdb::names {

namespace {

// Pool for personName and for the %2 slot of customerName. pick gives each entry equal weight, so
// adding or removing names changes what every seed produces.
constexpr const char *givenNames[] = {
    "Antônio", "José", "João", "Francisco", "Carlos", "Paulo", "Pedro", "Lucas", "Luiz", "Marcos",
    "Luís", "Gabriel", "Rafael", "Daniel", "Marcelo", "Bruno", "Eduardo", "Felipe", "Raimundo",
    "Rodrigo", "Sebastião", "Geraldo", "Valdir", "Osmar", "Aparecido", "Benedito", "Joaquim",
    "Maria", "Ana", "Francisca", "Antônia", "Adriana", "Juliana", "Márcia", "Fernanda", "Patrícia",
    "Aline", "Sandra", "Camila", "Letícia", "Conceição", "Terezinha", "Rosângela", "Luzia",
};

// Drawn up to twice by personName and for the %1 and %3 slots of customerName. Its length feeds
// the modulo in between, so editing it shifts later draws.
constexpr const char *surnames[] = {
    "Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira", "Lima",
    "Gomes", "Costa", "Ribeiro", "Martins", "Carvalho", "Almeida", "Lopes", "Soares", "Fernandes",
    "Vieira", "Barbosa", "Rocha", "Dias", "Nascimento", "Andrade", "Moreira", "Nunes", "Marques",
    "Machado", "Mendes", "Freitas", "Cardoso", "Ramos", "Gonçalves", "Santana", "Teixeira",
    "Arruda", "Borges", "Queiroz", "Junqueira", "Figueiredo", "Prado", "Camargo", "Assunção",
};

// Read only by farmName, where each entry becomes the text after "Fazenda ".
constexpr const char *saints[] = {
    "Santa Rita", "São José", "Boa Vista", "Santa Maria", "Bela Vista", "São Francisco",
    "Três Irmãos", "Santo Antônio", "Água Limpa", "Sete Lagoas", "Ouro Verde", "Santa Helena",
    "Primavera", "Bom Jardim", "Recanto", "Esperança", "Santa Fé", "Pontal", "Rio Claro",
    "Campo Alegre", "Serra Dourada", "Nossa Senhora Aparecida", "Barra Mansa", "Capão Bonito",
};

// Cities returned by cattleCity, each a name with its two-letter state code as City holds them.
constexpr City cattleCities[] = {
    {"Barretos", "SP"}, {"Presidente Prudente", "SP"}, {"Araçatuba", "SP"}, {"Campo Grande", "MS"},
    {"Três Lagoas", "MS"}, {"Naviraí", "MS"}, {"Cuiabá", "MT"}, {"Cáceres", "MT"},
    {"Tangará da Serra", "MT"}, {"Barra do Garças", "MT"}, {"Goiânia", "GO"}, {"Rio Verde", "GO"},
    {"Mozarlândia", "GO"}, {"Araguaína", "TO"}, {"Gurupi", "TO"}, {"Marabá", "PA"},
    {"Redenção", "PA"}, {"Rolim de Moura", "RO"}, {"Ji-Paraná", "RO"}, {"Uberaba", "MG"},
    {"Montes Claros", "MG"}, {"Janaúba", "MG"}, {"Imperatriz", "MA"}, {"Feira de Santana", "BA"},
};

// Indexed by plant number through plantCity, which wraps with modulo, so plants 0 and 8 both land
// in Barretos.
constexpr City plantCities[] = {
    {"Barretos", "SP"}, {"Araguaína", "TO"}, {"Rolim de Moura", "RO"}, {"Naviraí", "MS"},
    {"Tangará da Serra", "MT"}, {"Mozarlândia", "GO"}, {"Marabá", "PA"}, {"Promissão", "SP"},
};

// Both this list and plantCities have eight entries, so the same index picks a matching pair. For
// example, index 2 gives the Rondônia name and Rolim de Moura, RO. Changing one list's length
// breaks that pairing.
constexpr const char *plantNames[] = {
    "Frigorífico Boi Serrano Ltda", "Frigorífico Vale do Araguaia S.A.",
    "Frigorífico Rondônia Carnes Ltda", "Frigorífico Pantanal Sul Ltda",
    "Frigorífico Parecis Alimentos S.A.", "Frigorífico Planalto Goiano Ltda",
    "Frigorífico Carajás Carnes S.A.", "Frigorífico Noroeste Paulista Ltda",
};

// customerName fills %1 to %4. A pattern may use any subset of them, and every occurrence of one
// placeholder gets the same value.
constexpr const char *customerPatterns[] = {
    "Casa de Carnes %1", "Açougue %2", "Supermercados %1 Ltda", "%1 & %3 Comércio de Carnes Ltda",
    "Distribuidora de Carnes %4 Ltda", "Frigorífico Entreposto %1 Ltda", "Comercial %1 de Alimentos",
    "Churrascaria %2", "Mercado %3 & Filhos", "Atacadão %4 de Carnes",
};

} // namespace

// Four to six draws: a given name, a 35% chance of a second one, a surname, and a 50% chance of a
// second surname, e.g. "Maria Silva" or "João Pedro Costa Lima".
QString personName(Random &random)
{
    QString name = QString::fromUtf8(random.pick(givenNames));
    if (random.chance(0.35))
        name += u' ' + QString::fromUtf8(random.pick(givenNames));
    name += u' ' + QString::fromUtf8(random.pick(surnames));
    if (random.chance(0.5))
        name += u' ' + QString::fromUtf8(random.pick(surnames));
    return name;
}

QString farmName(Random &random)
{
    return QStringLiteral("Fazenda ") + QString::fromUtf8(random.pick(saints));
}

// The pattern and all three names are drawn whichever pattern comes up, so each call takes exactly
// four draws and later draws stay in step. %4 takes the city argument and draws nothing.
QString customerName(Random &random, const City &city)
{
    QString name = QString::fromUtf8(random.pick(customerPatterns));
    // %1..%4: a surname, a given name, a second surname, the customer's city
    return name.replace(QStringLiteral("%1"), QString::fromUtf8(random.pick(surnames)))
        .replace(QStringLiteral("%2"), QString::fromUtf8(random.pick(givenNames)))
        .replace(QStringLiteral("%3"), QString::fromUtf8(random.pick(surnames)))
        .replace(QStringLiteral("%4"), QString::fromUtf8(city.name));
}

const City &cattleCity(Random &random)
{
    return random.pick(cattleCities);
}

// index % 8 wraps past the end; plantCityCount tells callers how many distinct cities there are.
const City &plantCity(int index)
{
    return plantCities[index % std::size(plantCities)];
}

int plantCityCount()
{
    return int(std::size(plantCities));
}

// Past the eighth plant the names repeat with a unit suffix. Index 9 gives 9 % 8 = 1, the Vale do
// Araguaia name, and 9 / 8 + 1 = 2, so "… - Unidade 2". Indexes 0 to 7 get no suffix.
QString plantCompanyName(int index)
{
    const int count = int(std::size(plantNames));
    QString name = QString::fromUtf8(plantNames[index % count]);
    if (index >= count)
        name += QStringLiteral(" - Unidade %1").arg(index / count + 1);
    return name;
}

// Eight random base digits, then the branch number 0001, then two mod-11 check digits. For
// example, base 11222333 gives a sum of 102 over weights 5,4,3,2,9,8,7,6,5,4,3,2, rest 3, so the
// first check digit is 8. Then it gives a sum of 120 over weights 6,5,4,3,2,9,8,7,6,5,4,3,2, rest
// 10, so the second is 1: 11.222.333/0001-81.
QString cnpj(Random &random)
{
    int digits[14];
    for (int i = 0; i < 8; ++i)
        digits[i] = random.between(0, 9);
    digits[8] = 0, digits[9] = 0, digits[10] = 0, digits[11] = 1;
    // Both check digits share one weight list. For count 12 it starts at weights[1] (5), for count
    // 13 at weights[0] (6), so the first check digit is weighted 2 in the second pass.
    const auto checkDigit = [&digits](int count) {
        static constexpr int weights[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int sum = 0;
        for (int i = 0; i < count; ++i)
            sum += digits[i] * weights[13 - count + i];
        const int rest = sum % 11;
        // A rest of 0 or 1 would give 11 or 10, which is not one digit, so both map to 0.
        return rest < 2 ? 0 : 11 - rest;
    };
    digits[12] = checkDigit(12);
    // The second check digit covers the first, so it can only be computed after digits[12] is set.
    digits[13] = checkDigit(13);
    QString text;
    for (int i = 0; i < 14; ++i) {
        // Separators go before the digits at positions 2, 5, 8 and 12, giving the 2.3.3/4-2
        // layout.
        if (i == 2 || i == 5)
            text += u'.';
        else if (i == 8)
            text += u'/';
        else if (i == 12)
            text += u'-';
        text += QChar(u'0' + digits[i]);
    }
    return text;
}

QString licensePlate(Random &random)
{
    // One draw per statement: the order of operands of + is unspecified.
    QString plate;
    // Letters at positions 0 to 2 and 4, digits at 3, 5 and 6; this kind list alone sets the
    // layout, e.g. ABC1D23.
    for (const char kind : {'L', 'L', 'L', 'D', 'L', 'D', 'D'}) {
        if (kind == 'L')
            plate += QChar(u'A' + random.between(0, 25));
        else
            plate += QChar(u'0' + random.between(0, 9));
    }
    return plate;
}

} // namespace r14::plantdb::names
