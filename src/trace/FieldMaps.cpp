// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "trace/FieldMaps.h"

#include <span>

namespace r14::trace {

// All eight lists stay null until buildFieldMaps and return to null after releaseFieldMaps.
FieldMapList *MapaEscalaAbate = nullptr;
FieldMapList *MapaNotaFiscalProdutor = nullptr;
FieldMapList *MapaDadosCarcaca = nullptr;
FieldMapList *MapaPesagemLote = nullptr;
FieldMapList *MapaPesagem = nullptr;
FieldMapList *MapaCarcacaLote = nullptr;
FieldMapList *MapaFornecedorLote = nullptr;
FieldMapList *MapaLadoCarcaca = nullptr;

namespace {

struct Row
{
    // These point at static UTF-16 literals and are copied into QString only when a list is built.
    const char16_t *column;
    const char16_t *jsonField;
    TJSONTipoCampo type;
};

// A column of one blank: the service expects the field, no column of ours feeds it.
constexpr const char16_t *noColumn = u" ";

// Table order is list order: entry i here becomes index i of MapaEscalaAbate. The several noColumn
// rows make duplicate blank items, and indexOf of a blank finds only the first of them.
constexpr Row escalaAbate[] = {
    {u"NUMERO_ORDEM_PRODUCAO", u"nr_op", tpString},
    {u"DATA_ABATE", u"dt_abate", tpDate},
    {u"CNPJ_FRIGORIFICO", u"cnpj_emp_destino", tpString},
    {u"PROPRIEDADE_RURAL", u"faz_nome", tpString},
    {u"NUMERO_CAR", u"faz_num_car", tpString},
    {u"INCRA", u"faz_num_incra", tpString},
    {noColumn, u"faz_num_lar_lau", tpString},
    {noColumn, u"faz_num_licenca_ambiental", tpString},
    {noColumn, u"faz_num_licenca_operacao", tpString},
    {u"NIRF", u"faz_num_nirf", tpString},
    {noColumn, u"faz_num_sisbov", tpString},
    {u"PROPRIEDADE_ENDERECO", u"faz_endereco", tpString},
    {u"PROPRIEDADE_CIDADE", u"faz_cidade", tpString},
    {u"PROPRIEDADE_ESTADO", u"faz_estado", tpString},
    {u"PROPRIEDADE_CEP", u"faz_cep", tpString},
    {u"ID_LOTE_ECOTRACE", u"nr_lote_abate", tpString},
    {u"SEQUENCIA", u"nr_escala_abate", tpString},
    {u"SEQUENCIA_INICIAL_LOTE", u"nr_seq_abate", tpString},
    {u"CURRAIS", u"nr_currais", tpString},
    {u"SIGLA", u"mercado", tpString},
    {u"QUANTIDADE", u"qtde", tpInteger},
    {u"ESPECIE", u"tipo_animal", tpString},
    {u"GTAS", u"gtas", tpString},
    {u"NOME_PRODUTOR", u"prod_nome_razaosocial", tpString},
    {u"CNPJ_PROPRIEDADE", u"prod_cpf_cnpj", tpString},
    {u"INSCRICAO_PRODUTOR", u"prod_num_ie", tpString},
    {u"NUMERO_RG", u"prod_rg", tpString},
    {u"RG_ORGAO_EMISSOR", u"prod_rg_orgaoemissor", tpString},
    {u"DATA_NASCIMENTO_FORNECEDOR", u"prod_dt_nascimento", tpDate},
    {u"ENDERECO", u"prod_endereco", tpString},
    {u"CIDADE", u"prod_cidade", tpString},
    {u"UF", u"prod_estado", tpString},
    {u"CEP", u"prod_cep", tpString},
    {u"E_MAIL", u"prod_email", tpString},
    {noColumn, u"dt_alteracao_escala", tpDate},
    {u"NUMERO_MONITORAMENTO_TAC", u"id_monitoramento", tpString},
};

constexpr Row notaFiscalProdutor[] = {
    {u"CHAVE_ACESSO", u"chave", tpString},
    {u"NUMERO_NOTA_FISCAL_PRODUTOR", u"numero", tpString},
    {u"SERIE", u"serie", tpString},
};

// Column names here are lower case; indexOf compares without case, so they still match upper-case
// result columns.
constexpr Row dadosCarcaca[] = {
    {u"id_acabamento", u"in_id_acabamento", tpInteger},
    {u"id_conformacao", u"in_id_conformacao", tpInteger},
    {u"id_contusao", u"in_flag_contusao", tpInteger},
    {u"data_abate", u"in_dt_abate", tpDate},
    {u"id_destino_abate", u"in_id_destino_abate", tpInteger},
    {u"id_destino_mercado", u"in_id_destino_mercado", tpNumeric},
    {u"st_genero_animal", u"in_st_genero_animal", tpString},
    {u"st_forn_cpf_cnpj", u"in_st_forn_cpf_cnpj", tpString},
    {u"id_escala_abate", u"in_nr_escala_abate", tpInteger},
    {u"id_empresa_abate", u"in_id_empresa_abate", tpString},
    {u"st_forn_ie", u"in_st_forn_ie", tpString},
    {u"id_status_integracao", u"in_id_status_integracao", tpInteger},
    {u"nr_banda", u"in_nr_banda", tpInteger},
    {u"id_maturidade", u"in_id_maturidade", tpInteger},
    {u"nr_lote_abate", u"in_nr_lote_abate", tpString},
    {u"id_raca", u"in_id_raca", tpInteger},
    {u"nr_sequencial", u"in_nr_sequencial", tpInteger},
    {u"nr_sequencial_final", u"in_nr_sequencial_final", tpInteger},
    {u"st_sisbov", u"in_st_sisbov", tpString},
    {u"st_chip", u"in_st_chip", tpString},
    {u"peso", u"in_peso", tpNumeric},
    {u"in_dif", u"in_dif", tpString},
    {u"cod_barra_ind", u"in_cod_barra_ind", tpString},
};

// The weighing records share these rows; each list takes those marked for it.
struct WeighingRow
{
    Row row;
    // Each flag says whether the row goes into the list of that name: pesagemLote, pesagem or
    // carcacaLote.
    bool pesagemLote;
    bool pesagem;
    bool carcacaLote;
};

// Worked through: the lot weighing list takes all five rows, the weighing list the first four
// without ID_LOTE_ECOTRACE, and the carcass lot list all but PESO, each keeping this order.
constexpr WeighingRow weighing[] = {
    {{u"DATA_ABATE", u"in_dt_abate", tpDate}, true, true, true},
    {{u"SEQUENCIA", u"in_nr_sequencial", tpInteger}, true, true, true},
    {{u"CARCACA", u"in_nr_banda", tpInteger}, true, true, true},
    {{u"PESO", u"in_peso", tpNumeric}, true, true, false},
    {{u"ID_LOTE_ECOTRACE", u"in_nr_lote_abate", tpString}, true, false, true},
};

constexpr Row fornecedorLote[] = {
    {u"data_abate", u"v_dt_abate", tpDate},
    {u"st_forn_cpf_cnpj", u"v_forn_cpf_cnpj", tpString},
    {u"st_forn_ie", u"v_forn_ie", tpString},
    {u"forn_nfs", u"v_forn_nfes", tpString},
    {u"nr_lote_abate", u"v_nr_lote_abate", tpString},
    {u"nr_sequencial", u"v_nr_sequencial", tpInteger},
    {u"nr_sequencial_final", u"v_nr_sequencial_final", tpInteger},
    {u"id_escala_abate", u"v_nr_escala_abate", tpInteger},
};

constexpr Row ladoCarcaca[] = {
    {u"dt_abate", u"in_dt_abate", tpDate},
    {u"nr_sequencial", u"in_nr_sequencial", tpInteger},
    {u"nr_lote_abate", u"in_nr_lote_abate", tpString},
    {u"nr_lado", u"in_nr_lado", tpInteger},
};

void append(FieldMapList &list, const Row &row)
{
    // fromUtf16 reads each literal up to its terminating zero.
    list.add(QString::fromUtf16(row.column), QString::fromUtf16(row.jsonField), row.type);
}

// The span takes its length from the array, so adding a row to a table needs no other change.
FieldMapList *makeList(std::span<const Row> rows)
{
    auto *list = new FieldMapList;
    for (const Row &row : rows)
        append(*list, row);
    return list;
}

// The pointer to member picks which of the three flags is tested for every row.
FieldMapList *makeWeighingList(bool WeighingRow::*taken)
{
    auto *list = new FieldMapList;
    for (const WeighingRow &w : weighing) {
        if (w.*taken)
            append(*list, w.row);
    }
    return list;
}

// Nulling the pointer after delete keeps a second release from deleting again and lets
// buildFieldMaps build afresh.
void releaseList(FieldMapList *&list)
{
    delete list;
    list = nullptr;
}

} // namespace

void buildFieldMaps()
{
    // Only the first pointer is tested: once built, a second call changes nothing, and after
    // releaseFieldMaps the lists are built again.
    if (MapaEscalaAbate)
        return;
    MapaEscalaAbate = makeList(escalaAbate);
    MapaNotaFiscalProdutor = makeList(notaFiscalProdutor);
    MapaDadosCarcaca = makeList(dadosCarcaca);
    MapaPesagemLote = makeWeighingList(&WeighingRow::pesagemLote);
    MapaPesagem = makeWeighingList(&WeighingRow::pesagem);
    MapaCarcacaLote = makeWeighingList(&WeighingRow::carcacaLote);
    MapaFornecedorLote = makeList(fornecedorLote);
    MapaLadoCarcaca = makeList(ladoCarcaca);
}

// Deleting a null pointer does nothing, so releasing lists that were never built, or releasing
// twice, is allowed.
void releaseFieldMaps()
{
    releaseList(MapaEscalaAbate);
    releaseList(MapaNotaFiscalProdutor);
    releaseList(MapaDadosCarcaca);
    releaseList(MapaPesagemLote);
    releaseList(MapaPesagem);
    releaseList(MapaCarcacaLote);
    releaseList(MapaFornecedorLote);
    releaseList(MapaLadoCarcaca);
}

} // namespace r14::trace
