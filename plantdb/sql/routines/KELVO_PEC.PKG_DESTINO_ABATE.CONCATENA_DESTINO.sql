SELECT group_concat(SIGLA, ', ')
  FROM (SELECT COALESCE(D.SIGLA, 'MI') AS SIGLA
          FROM KELVO_PEC__CONFORMIDADE_DESTINO C
          JOIN KELVO_PEC__DESTINO_ABATE D ON D.ID_DESTINO_ABATE = C.ID_DESTINO_ABATE
         WHERE C.ID_REGISTRO_ABATE = :P_ID_REGISTRO_ABATE
           AND :P_BANDA IN ('A', 'B', 'AB')
           AND C.BANDA = substr(:P_BANDA, 1, 1)
           AND (:P_BANDA <> 'AB'
                OR EXISTS (SELECT 1
                             FROM KELVO_PEC__CONFORMIDADE_DESTINO B
                            WHERE B.ID_REGISTRO_ABATE = C.ID_REGISTRO_ABATE
                              AND B.BANDA = 'B'
                              AND B.ID_DESTINO_ABATE = C.ID_DESTINO_ABATE))
           AND NOT EXISTS (SELECT 1
                             FROM KELVO_PCP__LOTE_ENTRADA_DESCLASSIFICACAO X
                            WHERE X.ID_LOTE_ENTRADA = :P_ID_LOTE_ENTRADA
                              AND X.ID_DESTINO_ABATE = C.ID_DESTINO_ABATE)
         ORDER BY 1)
