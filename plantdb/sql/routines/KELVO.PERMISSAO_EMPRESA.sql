SELECT CASE WHEN EXISTS (SELECT 1
                           FROM KELVO__USUARIO_EMPRESA
                          WHERE USUARIO = ora_user()
                            AND CODIGO_EMPRESA = :P_CODIGO_EMPRESA)
            THEN 1 ELSE 0 END
