select sequencial_romaneio "Romaneio",
       data "Data"
  from (SELECT SEQUENCIAL_ROMANEIO,
               to_date(R.DATA,'DD/MM/YYYY') DATA
          FROM KELVO_VEN.ROMANEIO R
         WHERE R.SEQUENCIAL_ROMANEIO IN ( select distinct pe.sequencial_romaneio
                                            from kelvo_pcp.quarteio q,
                                                 kelvo_pec.registro_abate r,
                                                 kelvo_pcp.lote_entrada leq,
                                                 kelvo_pcp.lote_entrada le,
                                                 kelvo_ven.item_pedido_lote itl,
                                                 kelvo_ven.item_pedido it,
                                                 kelvo_ven.pedido pe
                                           where r.id_registro_abate = q.id_registro_abate
                                             and leq.id_lote_entrada = q.id_lote_entrada
                                             and leq.numero_caixa = le.numero_caixa
                                             and le.id_item_pedido_lote = itl.id_item_pedido_lote
                                             and it.sequencial_item_pedido = itl.sequencial_item_pedido
                                             and it.sequencial_pedido = pe.sequencial_pedido)
         order by to_date(R.DATA,'DD/MM/YYYY') desc)
 order by 2 desc
