// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

namespace r14::plantdb {

class Random;

struct City
{
    const char *name;
    const char *state;
};

// Brazilian texts for the generator, drawn from fixed lists by the seeded generator.
namespace names {

QString personName(Random &random);       // "Antônio Carlos Ferreira"
QString farmName(Random &random);         // "Fazenda Santa Rita"
QString customerName(Random &random, const City &city);
const City &cattleCity(Random &random);   // a city of a cattle region
const City &plantCity(int index);         // the city of the index-th plant
int plantCityCount();
QString plantCompanyName(int index);      // "Frigorífico Boi Serrano Ltda"
QString cnpj(Random &random);             // "12.345.678/0001-90", valid check digits
QString licensePlate(Random &random);     // Mercosul form "ABC1D23"

} // namespace names

} // namespace r14::plantdb
