-- Work lists of one connection. They are TEMP tables, so two users or two windows never share a
-- list. Run on every connection open: every statement is IF NOT EXISTS.

-- categories picked in the add-category dialog, no key
CREATE TEMP TABLE IF NOT EXISTS by1_temp1 (
    nbbh  TEXT COLLATE NOCASE
);

-- maintenance items of the several-machine definition (both levels)
CREATE TEMP TABLE IF NOT EXISTS by1_temp (
    xmbh  TEXT,
    xmmc  TEXT,
    byyq  TEXT,
    zrz   TEXT
);

-- checkpoints of the several-machine definitions (spot inspection, condition monitoring)
CREATE TEMP TABLE IF NOT EXISTS dj_temp (
    jcdbh  TEXT,
    jcdmc  TEXT,
    jczq   INTEGER,
    dw     TEXT,
    jcyq   TEXT,
    jcrq   TEXT,
    zrz    TEXT
);

CREATE TEMP TABLE IF NOT EXISTS ztjc_temp (
    jcdbh  TEXT,
    jcdmc  TEXT,
    jczq   INTEGER,
    dw     TEXT,
    jcyq   TEXT,
    jcsd   TEXT,
    jcrq   TEXT,
    zrz    TEXT
);

-- lubrication points of the several-machine definition
CREATE TEMP TABLE IF NOT EXISTS rh_temp (
    main_id  INTEGER PRIMARY KEY,
    rhdbh    TEXT,
    rhdmc    TEXT,
    rhclnm   INTEGER,
    rhclde   REAL,
    rhlx     TEXT,
    rhzq     REAL,
    dw       TEXT,
    rq       TEXT,
    zrz      TEXT
);

-- intactness items of the several-machine definition (template rows carry no score)
CREATE TEMP TABLE IF NOT EXISTS wh_temp (
    xmbh  TEXT,
    xmmc  TEXT,
    whbz  TEXT,
    zx    TEXT,
    fs    REAL DEFAULT 0
);

-- rows behind the oil-use views, filled by INSERT ... SELECT without a column list:
-- keep these eleven columns in this order, and no key
CREATE TEMP TABLE IF NOT EXISTS rhjh_yy_temp (
    sbbh  TEXT,
    sbmc  TEXT,
    sbxh  TEXT,
    sbgg  TEXT,
    clnm  INTEGER,
    clbh  TEXT,
    clmc  TEXT,
    clph  TEXT,
    dw    TEXT,
    yl    REAL,
    dj    REAL
);

-- the intactness ledger being printed: NULL in a month means no record
-- of the machine that month, '' means intact and in use
CREATE TEMP TABLE IF NOT EXISTS wh_tz_temp2 (
    main_id  INTEGER,
    sbbh     TEXT COLLATE NOCASE,
    sbmc     TEXT,
    sybm     TEXT,
    wh_1     TEXT,
    wh_2     TEXT,
    wh_3     TEXT,
    wh_4     TEXT,
    wh_5     TEXT,
    wh_6     TEXT,
    wh_7     TEXT,
    wh_8     TEXT,
    wh_9     TEXT,
    wh_10    TEXT,
    wh_11    TEXT,
    wh_12    TEXT,
    fc_1     TEXT,
    fc_2     TEXT,
    fc_3     TEXT,
    fc_4     TEXT,
    fc_5     TEXT,
    fc_6     TEXT,
    fc_7     TEXT,
    fc_8     TEXT,
    fc_9     TEXT,
    fc_10    TEXT,
    fc_11    TEXT,
    fc_12    TEXT
);
CREATE INDEX IF NOT EXISTS temp.ix_wh_tz_temp2_sbbh ON wh_tz_temp2 (sbbh);

-- the monthly intactness report being printed or saved
CREATE TEMP TABLE IF NOT EXISTS wh_yb_temp (
    main_id  INTEGER,
    sybm     TEXT,
    zs       INTEGER,
    wh       INTEGER,
    zs_0     INTEGER,
    wh_0     INTEGER,
    zs_1     INTEGER,
    wh_1     INTEGER,
    zs_2     INTEGER,
    wh_2     INTEGER,
    zs_3     INTEGER,
    wh_3     INTEGER,
    zs_4     INTEGER,
    wh_4     INTEGER,
    zs_5     INTEGER,
    wh_5     INTEGER,
    zs_6     INTEGER,
    wh_6     INTEGER,
    zs_7     INTEGER,
    wh_7     INTEGER,
    zs_8     INTEGER,
    wh_8     INTEGER,
    zs_9     INTEGER,
    wh_9     INTEGER,
    zs_jm    INTEGER,
    wh_jm    INTEGER,
    zs_dx    INTEGER,
    wh_dx    INTEGER,
    whl      REAL
);
