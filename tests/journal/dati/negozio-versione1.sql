-- The shop's job journal for vardo, schema version 1.
-- Run it as the database's owner: psql -v ON_ERROR_STOP=1 -d DATABASE -f THIS_FILE
-- It creates the schema or migrates an older one, and refuses a newer one.
-- Counters only add and read: each counter's login role (named as the
-- counter's banco setting) is granted vardo_banco, e.g.
--   CREATE ROLE banco1 LOGIN IN ROLE vardo_banco;
BEGIN;
SELECT pg_advisory_xact_lock(7263810);
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE SCHEMA IF NOT EXISTS vardo;
CREATE TABLE IF NOT EXISTS vardo.schema (versione integer NOT NULL);
DO $vardo$
DECLARE
    v integer;
BEGIN
    SELECT max(versione) INTO v FROM vardo.schema;
    IF v IS NULL THEN
        v := 0;
        INSERT INTO vardo.schema VALUES (0);
    END IF;
    IF v > 1 THEN
        RAISE EXCEPTION 'the shop''s journal has schema version %, newer than this program''s (1): use the newer program''s journal server-sql', v;
    END IF;
    IF v = 0 THEN
        EXECUTE 'CREATE TABLE vardo.lavori (
    numero bigint GENERATED ALWAYS AS IDENTITY UNIQUE,
    uid uuid PRIMARY KEY,
    banco text NOT NULL DEFAULT session_user,
    numero_banco bigint NOT NULL,
    ora timestamptz NOT NULL,
    operazione text NOT NULL,
    versione_catalogo text,
    marca text,
    modello text,
    voce bigint,
    tipo integer NOT NULL,
    identificativo text,
    prima_tv text,
    prima_sat text,
    prima_tv2 text,
    prima_ddt text,
    scelte_tv text,
    scelte_sat text,
    scelte_tv2 text,
    scelte_ddt text,
    scritte_tv text,
    scritte_sat text,
    scritte_tv2 text,
    scritte_ddt text,
    dopo_tv text,
    dopo_sat text,
    dopo_tv2 text,
    dopo_ddt text,
    nomi_prima_tv text,
    nomi_prima_sat text,
    nomi_prima_tv2 text,
    nomi_prima_ddt text,
    nomi_dopo_tv text,
    nomi_dopo_sat text,
    nomi_dopo_tv2 text,
    nomi_dopo_ddt text,
    esito integer NOT NULL,
    verifica text NOT NULL,
    diverse text,
    durata_ms bigint NOT NULL,
    traccia text,
    ricevuto timestamptz NOT NULL DEFAULT now(),
    ricerca text GENERATED ALWAYS AS (upper(coalesce(marca, '''') || E''\x1f'' || coalesce(modello, '''') || E''\x1f'' || coalesce(identificativo, '''') || E''\x1f'' || coalesce(prima_tv, '''') || E''\x1f'' || coalesce(prima_sat, '''') || E''\x1f'' || coalesce(prima_tv2, '''') || E''\x1f'' || coalesce(prima_ddt, '''') || E''\x1f'' || coalesce(scelte_tv, '''') || E''\x1f'' || coalesce(scelte_sat, '''') || E''\x1f'' || coalesce(scelte_tv2, '''') || E''\x1f'' || coalesce(scelte_ddt, '''') || E''\x1f'' || coalesce(scritte_tv, '''') || E''\x1f'' || coalesce(scritte_sat, '''') || E''\x1f'' || coalesce(scritte_tv2, '''') || E''\x1f'' || coalesce(scritte_ddt, '''') || E''\x1f'' || coalesce(dopo_tv, '''') || E''\x1f'' || coalesce(dopo_sat, '''') || E''\x1f'' || coalesce(dopo_tv2, '''') || E''\x1f'' || coalesce(dopo_ddt, '''') || E''\x1f'' || coalesce(nomi_prima_tv, '''') || E''\x1f'' || coalesce(nomi_prima_sat, '''') || E''\x1f'' || coalesce(nomi_prima_tv2, '''') || E''\x1f'' || coalesce(nomi_prima_ddt, '''') || E''\x1f'' || coalesce(nomi_dopo_tv, '''') || E''\x1f'' || coalesce(nomi_dopo_sat, '''') || E''\x1f'' || coalesce(nomi_dopo_tv2, '''') || E''\x1f'' || coalesce(nomi_dopo_ddt, ''''))) STORED
)';
        EXECUTE 'CREATE INDEX lavori_banco ON vardo.lavori (banco, numero)';
        EXECUTE 'CREATE INDEX lavori_ora ON vardo.lavori (ora)';
        EXECUTE 'CREATE INDEX lavori_ricerca ON vardo.lavori USING gin (ricerca gin_trgm_ops)';
        EXECUTE 'CREATE VIEW vardo.storico AS SELECT * FROM vardo.lavori';
        UPDATE vardo.schema SET versione = 1;
        v := 1;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'vardo_banco') THEN
        CREATE ROLE vardo_banco NOLOGIN;
    END IF;
END
$vardo$;
-- Counters add and read; nobody but the owner changes or removes a record.
REVOKE ALL ON SCHEMA vardo FROM PUBLIC;
REVOKE ALL ON ALL TABLES IN SCHEMA vardo FROM PUBLIC, vardo_banco;
GRANT USAGE ON SCHEMA vardo TO vardo_banco;
GRANT SELECT ON vardo.schema TO vardo_banco;
GRANT SELECT, INSERT ON vardo.lavori TO vardo_banco;
GRANT SELECT ON vardo.storico TO vardo_banco;
-- A counter adds records only in its own name, the login role's.
ALTER TABLE vardo.lavori ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS lettura ON vardo.lavori;
DROP POLICY IF EXISTS aggiunta ON vardo.lavori;
CREATE POLICY lettura ON vardo.lavori FOR SELECT TO vardo_banco USING (true);
CREATE POLICY aggiunta ON vardo.lavori FOR INSERT TO vardo_banco WITH CHECK (banco = session_user);
COMMIT;
