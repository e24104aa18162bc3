SELECT ID_DESTINO_ABATE "Código",
       SIGLA||' - '||DESCRICAO "Descrição",
       ATIVO
  FROM KELVO_PEC.DESTINO_ABATE
UNION ALL
SELECT 0 "Código",
       '< Todos >' "Descrição",
       0 ATIVO
  FROM DUAL
