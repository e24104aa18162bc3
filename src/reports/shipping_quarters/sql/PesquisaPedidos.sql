SELECT *
FROM ( select p.sequencial_pedido "Pedido",
p.data_faturamento "Data Emissão",
p.codigo_empresa "Código Empresa",
p.sequencial_romaneio "Romaneio"
from kelvo_ven.pedido p
where p.sequencial_romaneio = decode(%1,0, p.sequencial_romaneio,%1))
