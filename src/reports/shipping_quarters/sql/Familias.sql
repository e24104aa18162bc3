select * 
from(
select codigo_familia "Código",
       descricao "Descrição",
       ativo
  from kelvo_pcp.familia
 where referencia_rastreabilidade in (1,2,3)
union all
select 0 "Código",
       '<Todas>' "Descrição",
       0 ativo
  from dual
)
order by 1
