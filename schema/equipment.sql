-- Equipment database, delivered empty but for its first rows (at the end of this file).
--
-- Conventions:
--   yes/no columns hold 1/0, date columns hold ISO text "yyyy-MM-dd", month and day texts of the
--   ledger ("yyyy.mm", "yyyy.mm.dd") are plain TEXT as typed.
--   Text key and lookup columns compare without regard to letter case (COLLATE NOCASE).
--   Rows of a plan, forecast or template go with their header (ON DELETE CASCADE), so every
--   connection must run PRAGMA foreign_keys=ON.
--   No table refers to basedata by a foreign key: care, history and attachment rows outlive the
--   machine and simply drop out of the joins. A key drawn as largest + 1 is drawn above every key
--   such rows still name (common/core/DrawnKeys.cpp lists the columns), so they never pass to a
--   new row; each of those columns leads an index.
--   Tables without a key column are addressed by rowid, and "table order" means ORDER BY rowid.

----------------------------------------------------------------------------------------------------
-- Equipment ledger: machines, base codes, departments, company, attachments, card clipboard
----------------------------------------------------------------------------------------------------

-- one row per machine. EQUIPMENTID is given by the program (largest + 1), never by the database
CREATE TABLE basedata (
    EQUIPMENTID             INTEGER PRIMARY KEY,
    EQUIPMENTNO             TEXT COLLATE NOCASE,
    EQUIPMENTNAME           TEXT,
    MODEL                   TEXT,
    PATTERN                 TEXT,
    PRODUCEDDATE            TEXT,
    PRODUCEDNATIONALITY     TEXT,
    PRODUCEDWORKS           TEXT,
    PRODUCEDSN              TEXT,
    INSTALLEDDATE           TEXT,
    DATEFROM                TEXT,
    MACHINEQUOTIETY         REAL,
    ELECTRICQUOTIETY        REAL,
    ELECTROMOTORNUMBER      INTEGER,
    TOTALPOWER              REAL,
    VALUE                   REAL,
    SORT                    TEXT,
    LABEL                   TEXT,
    CHARACTER               TEXT,
    LIFESPAN                INTEGER,
    DEPRECIATEDVALUE        REAL,
    SEALEDDATE              TEXT,
    MAINMOTORNUMBER         INTEGER,
    MAINMOTORPOWER          REAL,
    OUTLINESIZE             TEXT,
    WEIGHT                  REAL,
    REMARK                  TEXT,
    MONTHDEPRECIATIONRATE   REAL,
    PUREVALUE               REAL,
    DEPRECIATEDTIME         TEXT,
    MONTHDEPRECIATIONVALUE  REAL,
    SEALEDNOW               INTEGER DEFAULT 0,
    SEALEDONCE              INTEGER DEFAULT 0,
    SEALEDTOTAL             INTEGER DEFAULT 0,
    NEWQUOTIETY             REAL,
    nextljzj                REAL,
    c0v0                    REAL,
    c0p0                    REAL,
    c1v1                    REAL,
    c1p1                    REAL,
    c2v2                    REAL,
    c2p2                    REAL,
    c3v3                    REAL,
    c3p3                    REAL,
    canzhi                  REAL,
    BMNM                    INTEGER,
    renxuan                 INTEGER DEFAULT 0,
    MACHINETYPE             INTEGER,
    BMXH                    TEXT,
    lastvalue               REAL
);
CREATE UNIQUE INDEX ux_basedata_EQUIPMENTNO ON basedata (EQUIPMENTNO);
-- the machine choices read every number in order with its department key, from this index alone
CREATE INDEX ix_basedata_EQUIPMENTNO_BMNM ON basedata (EQUIPMENTNO, BMNM);
CREATE INDEX ix_basedata_BMNM ON basedata (BMNM);
-- the card offers the countries and works already stored: read value by value through these
CREATE INDEX ix_basedata_PRODUCEDNATIONALITY ON basedata (PRODUCEDNATIONALITY);
CREATE INDEX ix_basedata_PRODUCEDWORKS ON basedata (PRODUCEDWORKS);
-- the query program's machine list in name order, read page by page, and the orders the
-- equipment search offers besides the number: by name, start month, life and value
CREATE INDEX ix_basedata_EQUIPMENTNAME ON basedata (EQUIPMENTNAME);
CREATE INDEX ix_basedata_DATEFROM ON basedata (DATEFROM);
CREATE INDEX ix_basedata_LIFESPAN ON basedata (LIFESPAN);
CREATE INDEX ix_basedata_VALUE ON basedata (VALUE);

-- code characters of SORT (Item 类别), LABEL (标识) and CHARACTER (特征), one row per character
-- and position. A character occurs once per Item whatever its position. ifdelete marks the
-- delivered codes: the program never writes it, so codes added by users take the default 0
CREATE TABLE itemcode (
    Item       TEXT COLLATE NOCASE,
    CodeNo     TEXT,
    code       TEXT COLLATE NOCASE,
    Explain    TEXT,
    ifzhejiu   INTEGER DEFAULT 0,
    ifhuizong  INTEGER DEFAULT 0,
    ifdongtai  INTEGER DEFAULT 0,
    ifdantai   INTEGER DEFAULT 0,
    ifdelete   INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ux_itemcode_Item_code ON itemcode (Item, code);

-- category numbers: the length of nbbh (1 to 3 characters) is its level
CREATE TABLE jcsj_nbk (
    nbbh  TEXT COLLATE NOCASE,
    nbmc  TEXT
);
CREATE UNIQUE INDEX ux_jcsj_nbk_nbbh ON jcsj_nbk (nbbh);

-- departments. bmnm is set once by the program (largest + 1, at least 1) and never changes.
-- The row numbered X@# is reserved (delivered below with bmnm -1). Numbers are kept unique by the
-- department windows, not by an index, because the imports may bring a number twice
CREATE TABLE department (
    Number      TEXT COLLATE NOCASE,
    Department  TEXT COLLATE NOCASE,
    Depart      TEXT COLLATE NOCASE,
    memo        TEXT,
    bmnm        INTEGER PRIMARY KEY
);
CREATE INDEX ix_department_Number ON department (Number);

-- the company record: one row at most, the first row counts, the table may be empty
CREATE TABLE Works (
    WorksNO       TEXT,
    WorksName     TEXT,
    WorksAddress  TEXT,
    Phone         TEXT,
    Person        TEXT
);

-- attachments of a machine (equid = basedata.EQUIPMENTID), stored as typed
CREATE TABLE fujian (
    equid       INTEGER,
    xuhao       INTEGER,
    mingcheng   TEXT,
    xinghao     TEXT,
    guige       TEXT,
    changming   TEXT,
    riqi        TEXT,
    value       REAL,
    gonglv      REAL,
    waixing     TEXT,
    zhongliang  REAL,
    beizhu      TEXT
);
CREATE INDEX ix_fujian_equid ON fujian (equid);

-- the card clipboard, one row: the card writes and reads every value as text.
-- niandai is the start decade of the service-age summary
CREATE TABLE ZanCun (
    EQUIPMENTNO          TEXT,
    EQUIPMENTNAME        TEXT,
    MODEL                TEXT,
    PATTERN              TEXT,
    PRODUCEDDATE         TEXT,
    PRODUCEDNATIONALITY  TEXT,
    PRODUCEDWORKS        TEXT,
    PRODUCEDSN           TEXT,
    INSTALLEDDATE        TEXT,
    DATEFROM             TEXT,
    MACHINEQUOTIETY      TEXT,
    ELECTRICQUOTIETY     TEXT,
    ELECTROMOTORNUMBER   TEXT,
    TOTALPOWER           TEXT,
    VALUE                TEXT,
    LIFESPAN             TEXT,
    DEPRECIATEDVALUE     TEXT,
    SEALEDDATE           TEXT,
    MAINMOTORNUMBER      TEXT,
    MAINMOTORPOWER       TEXT,
    OUTLINESIZE          TEXT,
    WEIGHT               TEXT,
    REMARK               TEXT,
    useddepartment       TEXT,
    Sort                 TEXT,
    Label                TEXT,
    Character            TEXT,
    niandai              TEXT
);

----------------------------------------------------------------------------------------------------
-- Maintenance definitions (levels 1 and 2)
----------------------------------------------------------------------------------------------------

-- maintenance items of level 1, owned by a machine (sbnm) or by a category (nbbh)
CREATE TABLE by1_xmdy (
    main_id  INTEGER PRIMARY KEY,
    sbnm     INTEGER,
    nbbh     TEXT COLLATE NOCASE,
    xmbh     TEXT,
    xmmc     TEXT,
    byyq     TEXT,
    zrz      TEXT
);
CREATE INDEX ix_by1_xmdy_sbnm_xmbh ON by1_xmdy (sbnm, xmbh);
CREATE INDEX ix_by1_xmdy_nbbh_xmbh ON by1_xmdy (nbbh, xmbh);

-- maintenance items of level 2, owned by a machine (sbnm) or by a category (nbbh)
CREATE TABLE by2_xmdy (
    main_id  INTEGER PRIMARY KEY,
    sbnm     INTEGER,
    nbbh     TEXT COLLATE NOCASE,
    xmbh     TEXT,
    xmmc     TEXT,
    byyq     TEXT,
    zrz      TEXT
);
CREATE INDEX ix_by2_xmdy_sbnm_xmbh ON by2_xmdy (sbnm, xmbh);
CREATE INDEX ix_by2_xmdy_nbbh_xmbh ON by2_xmdy (nbbh, xmbh);

-- maintenance schedule of level 1, at most one row per machine
CREATE TABLE by1_sbpymx (
    sbnm  INTEGER,
    byzq  INTEGER,
    dw    TEXT,
    rq    TEXT,
    jhsy  REAL,
    jhtj  INTEGER,
    jhgs  INTEGER
);
CREATE UNIQUE INDEX ux_by1_sbpymx_sbnm ON by1_sbpymx (sbnm);

-- maintenance schedule of level 2, at most one row per machine
CREATE TABLE by2_sbpymx (
    sbnm  INTEGER,
    byzq  INTEGER,
    dw    TEXT,
    rq    TEXT,
    jhsy  REAL,
    jhtj  INTEGER,
    jhgs  INTEGER
);
CREATE UNIQUE INDEX ux_by2_sbpymx_sbnm ON by2_sbpymx (sbnm);

----------------------------------------------------------------------------------------------------
-- Templates of definition items: rows of a template go with its header
----------------------------------------------------------------------------------------------------

-- level-1 maintenance templates
-- Every header: mbbh given by the program (largest + 1), mbmc the name
CREATE TABLE by1_mbmc (
    mbbh  INTEGER PRIMARY KEY,
    mbmc  TEXT COLLATE NOCASE
);

CREATE TABLE by1_mbmx (
    mbbh  INTEGER REFERENCES by1_mbmc (mbbh) ON DELETE CASCADE,
    xmbh  TEXT,
    xmmc  TEXT,
    byyq  TEXT,
    zrz   TEXT
);
CREATE INDEX ix_by1_mbmx_mbbh ON by1_mbmx (mbbh);

-- level-2 maintenance templates
CREATE TABLE by2_mbmc (
    mbbh  INTEGER PRIMARY KEY,
    mbmc  TEXT COLLATE NOCASE
);

CREATE TABLE by2_mbmx (
    mbbh  INTEGER REFERENCES by2_mbmc (mbbh) ON DELETE CASCADE,
    xmbh  TEXT,
    xmmc  TEXT,
    byyq  TEXT,
    zrz   TEXT
);
CREATE INDEX ix_by2_mbmx_mbbh ON by2_mbmx (mbbh);

-- intactness templates
CREATE TABLE wh_mbmc (
    mbbh  INTEGER PRIMARY KEY,
    mbmc  TEXT COLLATE NOCASE
);

CREATE TABLE wh_mbmx (
    mbbh  INTEGER REFERENCES wh_mbmc (mbbh) ON DELETE CASCADE,
    xmbh  TEXT,
    xmmc  TEXT,
    whbz  TEXT,
    zx    TEXT
);
CREATE INDEX ix_wh_mbmx_mbbh ON wh_mbmx (mbbh);

-- spot-inspection templates
CREATE TABLE dj_mbmc (
    mbbh  INTEGER PRIMARY KEY,
    mbmc  TEXT COLLATE NOCASE
);

-- a checkpoint row with cycle 0 is written without jczq and takes the default 0
CREATE TABLE dj_mbmx (
    mbbh   INTEGER REFERENCES dj_mbmc (mbbh) ON DELETE CASCADE,
    jcdbh  TEXT,
    jcdmc  TEXT,
    jczq   INTEGER DEFAULT 0,
    dw     TEXT,
    jcyq   TEXT,
    jcrq   TEXT,
    zrz    TEXT
);
CREATE INDEX ix_dj_mbmx_mbbh ON dj_mbmx (mbbh);

-- condition-monitoring templates
CREATE TABLE ztjc_mbmc (
    mbbh  INTEGER PRIMARY KEY,
    mbmc  TEXT COLLATE NOCASE
);

-- a checkpoint row with cycle 0 is written without jczq and takes the default 0
CREATE TABLE ztjc_mbmx (
    mbbh   INTEGER REFERENCES ztjc_mbmc (mbbh) ON DELETE CASCADE,
    jcdbh  TEXT,
    jcdmc  TEXT,
    jczq   INTEGER DEFAULT 0,
    dw     TEXT,
    jcyq   TEXT,
    jcsd   TEXT,
    jcrq   TEXT,
    zrz    TEXT
);
CREATE INDEX ix_ztjc_mbmx_mbbh ON ztjc_mbmx (mbbh);

-- lubrication templates
CREATE TABLE rh_mbmc (
    mbbh  INTEGER PRIMARY KEY,
    mbmc  TEXT COLLATE NOCASE
);

CREATE TABLE rh_mbmx (
    mbbh    INTEGER REFERENCES rh_mbmc (mbbh) ON DELETE CASCADE,
    rhdbh   TEXT,
    rhdmc   TEXT,
    rhclnm  INTEGER,
    rhclde  REAL,
    rhlx    TEXT,
    rhzq    INTEGER,
    dw      TEXT,
    rq      TEXT,
    zrz     TEXT
);
CREATE INDEX ix_rh_mbmx_mbbh ON rh_mbmx (mbbh);
-- a new material's key is drawn above every material a row names, and a material in use is not
-- deleted: both look for it through these indexes
CREATE INDEX ix_rh_mbmx_rhclnm ON rh_mbmx (rhclnm);

----------------------------------------------------------------------------------------------------
-- Monthly plans and records: a header per month, its rows go with it
----------------------------------------------------------------------------------------------------

-- level-1 maintenance plans. Every header: jhbh given by the program (largest + 1),
-- jhsj the last day of the month, bz the remark
CREATE TABLE byjh1_ml (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    bz    TEXT
);

CREATE TABLE byjh1_mx (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES byjh1_ml (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    sybm     TEXT COLLATE NOCASE,
    scbysj   TEXT,
    byzq     REAL,
    dw       TEXT,
    jhbysj   TEXT,
    sslb     TEXT,
    byqk     TEXT
);
CREATE INDEX ix_byjh1_mx_jhbh_sbnm ON byjh1_mx (jhbh, sbnm);
CREATE INDEX ix_byjh1_mx_sbnm ON byjh1_mx (sbnm);
-- the daily-work check: the plans of a period, and the open ones of a period
CREATE INDEX ix_byjh1_mx_jhbysj ON byjh1_mx (jhbysj);

-- nothing fills it yet: it has the shape of byjh2_qk
CREATE TABLE byjh1_qk (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES byjh1_ml (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    xmbh     TEXT,
    xmmc     TEXT,
    byyq     TEXT,
    zrz      TEXT,
    bz       TEXT
);
CREATE INDEX ix_byjh1_qk_jhbh_sbnm ON byjh1_qk (jhbh, sbnm);
-- a new machine's key is drawn above every sbnm a row holds: the largest read from this index
CREATE INDEX ix_byjh1_qk_sbnm ON byjh1_qk (sbnm);

-- level-2 maintenance plans
CREATE TABLE byjh2_ml (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    bz    TEXT
);

CREATE TABLE byjh2_mx (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES byjh2_ml (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    sybm     TEXT COLLATE NOCASE,
    scbysj   TEXT,
    byzq     REAL,
    dw       TEXT,
    jhbysj   TEXT,
    sslb     TEXT,
    byqk     TEXT,
    sjbysj   TEXT
);
CREATE INDEX ix_byjh2_mx_jhbh_sbnm ON byjh2_mx (jhbh, sbnm);
CREATE INDEX ix_byjh2_mx_sbnm ON byjh2_mx (sbnm);
CREATE INDEX ix_byjh2_mx_byqk_jhbysj ON byjh2_mx (byqk, jhbysj);

-- items done per machine of the plan
CREATE TABLE byjh2_qk (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES byjh2_ml (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    xmbh     TEXT,
    xmmc     TEXT,
    byyq     TEXT,
    zrz      TEXT,
    bz       TEXT
);
CREATE INDEX ix_byjh2_qk_jhbh_sbnm ON byjh2_qk (jhbh, sbnm);
CREATE INDEX ix_byjh2_qk_sbnm ON byjh2_qk (sbnm);

-- spot-inspection months
CREATE TABLE djjh_ml (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    bz    TEXT
);

CREATE TABLE djjh_mx (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES djjh_ml (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    sybm     TEXT COLLATE NOCASE,
    jcdbh    TEXT,
    jcdmc    TEXT,
    jczq     REAL,
    dw       TEXT,
    jcyq     TEXT,
    scjcsj   TEXT,
    zrz      TEXT,
    jhjcsj   TEXT,
    jcqk     TEXT,
    sjjcsj   TEXT,
    qk       TEXT
);
CREATE INDEX ix_djjh_mx_jhbh_sbnm ON djjh_mx (jhbh, sbnm);
CREATE INDEX ix_djjh_mx_sbnm ON djjh_mx (sbnm);
CREATE INDEX ix_djjh_mx_jcqk_jhjcsj ON djjh_mx (jcqk, jhjcsj);

-- condition-monitoring months
CREATE TABLE ztjcjh_ml (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    bz    TEXT
);

CREATE TABLE ztjcjh_mx (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES ztjcjh_ml (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    sybm     TEXT COLLATE NOCASE,
    jcdbh    TEXT,
    jcdmc    TEXT,
    jczq     REAL,
    dw       TEXT,
    jcyq     TEXT,
    jcsd     TEXT,
    scjcsj   TEXT,
    zrz      TEXT,
    jhjcsj   TEXT,
    jcqk     TEXT,
    sjjcsj   TEXT,
    qk       TEXT
);
CREATE INDEX ix_ztjcjh_mx_jhbh_sbnm ON ztjcjh_mx (jhbh, sbnm);
CREATE INDEX ix_ztjcjh_mx_sbnm ON ztjcjh_mx (sbnm);
CREATE INDEX ix_ztjcjh_mx_jcqk_jhjcsj ON ztjcjh_mx (jcqk, jhjcsj);

-- lubrication months (rhclnm and sjrhcl of the rows are rh_cldy.clnm)
CREATE TABLE rhjh_ml (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    bz    TEXT
);

CREATE TABLE rhjh_mx (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES rhjh_ml (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    sybm     TEXT COLLATE NOCASE,
    rhdbh    TEXT,
    rhdmc    TEXT,
    rhclnm   INTEGER,
    rhclde   REAL,
    rhlx     TEXT,
    rhzq     REAL,
    dw       TEXT,
    scjcsj   TEXT,
    zrz      TEXT,
    jhjcsj   TEXT,
    sjrhcl   INTEGER,
    sjrhyl   REAL,
    ssr      TEXT,
    jcqk     TEXT,
    qk       TEXT,
    sjjcsj   TEXT
);
CREATE INDEX ix_rhjh_mx_jhbh_sbnm ON rhjh_mx (jhbh, sbnm);
CREATE INDEX ix_rhjh_mx_sbnm ON rhjh_mx (sbnm);
CREATE INDEX ix_rhjh_mx_jcqk_jhjcsj ON rhjh_mx (jcqk, jhjcsj);
CREATE INDEX ix_rhjh_mx_rhclnm ON rhjh_mx (rhclnm);
CREATE INDEX ix_rhjh_mx_sjrhcl ON rhjh_mx (sjrhcl);

-- intactness months
CREATE TABLE whqk_ml (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    bz    TEXT
);

-- the criteria copies hold 0 / No until items are taken
CREATE TABLE whqk_mx (
    main_id      INTEGER PRIMARY KEY,
    jhbh         INTEGER REFERENCES whqk_ml (jhbh) ON DELETE CASCADE,
    sbnm         INTEGER,
    EQUIPMENTNO  TEXT COLLATE NOCASE,
    sybm         TEXT COLLATE NOCASE,
    SORT1        TEXT,
    LABEL        TEXT,
    CHARACTER1   TEXT,
    zxs          REAL DEFAULT 0,
    fxs          REAL DEFAULT 0,
    zxs1         REAL DEFAULT 0,
    fs           REAL DEFAULT 0,
    if_choose    INTEGER DEFAULT 0,
    if_choose1   INTEGER DEFAULT 0,
    wh           TEXT,
    zt           TEXT,
    bz           TEXT
);
CREATE INDEX ix_whqk_mx_jhbh_sbnm ON whqk_mx (jhbh, sbnm);
CREATE INDEX ix_whqk_mx_sbnm ON whqk_mx (sbnm);

-- item results of a machine in the month ((jhbh, sbnm, xmbh) kept unique by the program).
-- The month generator does not copy fs: new rows take the default 0
CREATE TABLE whqk_qk (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES whqk_ml (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    xmbh     TEXT,
    xmmc     TEXT,
    whbz     TEXT,
    zx       TEXT,
    wh       TEXT,
    fs       REAL DEFAULT 0,
    bz       TEXT
);
CREATE INDEX ix_whqk_qk_jhbh_sbnm_xmbh ON whqk_qk (jhbh, sbnm, xmbh);
CREATE INDEX ix_whqk_qk_sbnm ON whqk_qk (sbnm);

-- running-hours months
CREATE TABLE ts_qk_ml (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    bz    TEXT
);

-- sybm is the department's display name here. Every figure defaults to 0: the generator and
-- the calculation sum and average them
CREATE TABLE ts_qk_mx (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES ts_qk_ml (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    sybm     TEXT COLLATE NOCASE,
    jhts     REAL DEFAULT 0,
    zdts     REAL DEFAULT 0,
    sdts     REAL DEFAULT 0,
    gztj     REAL DEFAULT 0,
    sgtj     REAL DEFAULT 0,
    sgcs     INTEGER DEFAULT 0,
    sbklyl   REAL DEFAULT 0,
    sblyl    REAL DEFAULT 0,
    sbyxlyl  REAL DEFAULT 0,
    sgpl     REAL DEFAULT 0,
    gzpl     REAL DEFAULT 0,
    gztjl    REAL DEFAULT 0,
    bz       TEXT
);
CREATE INDEX ix_ts_qk_mx_jhbh_sbnm ON ts_qk_mx (jhbh, sbnm);
CREATE INDEX ix_ts_qk_mx_sbnm ON ts_qk_mx (sbnm);

-- running hours of a department in the month (sybm, the display name, is the row's key in it)
CREATE TABLE ts_qk_mx_bm (
    jhbh     INTEGER REFERENCES ts_qk_ml (jhbh) ON DELETE CASCADE,
    sybm     TEXT COLLATE NOCASE,
    jhts     REAL DEFAULT 0,
    zdts     REAL DEFAULT 0,
    sdts     REAL DEFAULT 0,
    gztj     REAL DEFAULT 0,
    sgtj     REAL DEFAULT 0,
    sgcs     INTEGER DEFAULT 0,
    sbklyl   REAL DEFAULT 0,
    sblyl    REAL DEFAULT 0,
    sbyxlyl  REAL DEFAULT 0,
    sgpl     REAL DEFAULT 0,
    gzpl     REAL DEFAULT 0,
    gztjl    REAL DEFAULT 0,
    bz       TEXT
);
CREATE INDEX ix_ts_qk_mx_bm_jhbh_sybm ON ts_qk_mx_bm (jhbh, sybm);

----------------------------------------------------------------------------------------------------
-- Forecasts: a header per forecast, its rows go with it
----------------------------------------------------------------------------------------------------

-- level-1 maintenance forecasts. Every header: made on jhsj, covering qssj to jssj
CREATE TABLE byjh1_ml_yc (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    qssj  TEXT,
    jssj  TEXT
);

CREATE TABLE byjh1_mx_yc (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES byjh1_ml_yc (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    sybm     TEXT COLLATE NOCASE,
    byzq     REAL,
    dw       TEXT,
    jhbysj   TEXT
);
CREATE INDEX ix_byjh1_mx_yc_jhbh_sbnm ON byjh1_mx_yc (jhbh, sbnm);
CREATE INDEX ix_byjh1_mx_yc_sbnm ON byjh1_mx_yc (sbnm);

-- level-2 maintenance forecasts
CREATE TABLE byjh2_ml_yc (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    qssj  TEXT,
    jssj  TEXT
);

CREATE TABLE byjh2_mx_yc (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES byjh2_ml_yc (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    sybm     TEXT COLLATE NOCASE,
    byzq     REAL,
    dw       TEXT,
    jhbysj   TEXT
);
CREATE INDEX ix_byjh2_mx_yc_jhbh_sbnm ON byjh2_mx_yc (jhbh, sbnm);
CREATE INDEX ix_byjh2_mx_yc_sbnm ON byjh2_mx_yc (sbnm);

-- spot-inspection forecasts
CREATE TABLE djjh_ml_yc (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    qssj  TEXT,
    jssj  TEXT
);

CREATE TABLE djjh_mx_yc (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES djjh_ml_yc (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    sybm     TEXT COLLATE NOCASE,
    jcdbh    TEXT,
    jcdmc    TEXT,
    jczq     REAL,
    dw       TEXT,
    jhjcsj   TEXT
);
CREATE INDEX ix_djjh_mx_yc_jhbh_sbnm ON djjh_mx_yc (jhbh, sbnm);
CREATE INDEX ix_djjh_mx_yc_sbnm ON djjh_mx_yc (sbnm);

-- condition-monitoring forecasts
CREATE TABLE ztjcjh_ml_yc (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    qssj  TEXT,
    jssj  TEXT
);

CREATE TABLE ztjcjh_mx_yc (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES ztjcjh_ml_yc (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    sybm     TEXT COLLATE NOCASE,
    jcdbh    TEXT,
    jcdmc    TEXT,
    jczq     REAL,
    dw       TEXT,
    jhjcsj   TEXT
);
CREATE INDEX ix_ztjcjh_mx_yc_jhbh_sbnm ON ztjcjh_mx_yc (jhbh, sbnm);
CREATE INDEX ix_ztjcjh_mx_yc_sbnm ON ztjcjh_mx_yc (sbnm);

-- lubrication forecasts
CREATE TABLE rhjh_ml_yc (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    qssj  TEXT,
    jssj  TEXT
);

CREATE TABLE rhjh_mx_yc (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES rhjh_ml_yc (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    sybm     TEXT COLLATE NOCASE,
    rhdbh    TEXT,
    rhdmc    TEXT,
    rhclnm   INTEGER,
    rhclde   REAL,
    rhzq     REAL,
    dw       TEXT,
    jhjcsj   TEXT
);
CREATE INDEX ix_rhjh_mx_yc_jhbh_sbnm ON rhjh_mx_yc (jhbh, sbnm);
CREATE INDEX ix_rhjh_mx_yc_sbnm ON rhjh_mx_yc (sbnm);
CREATE INDEX ix_rhjh_mx_yc_rhclnm ON rhjh_mx_yc (rhclnm);

-- oil-use forecasts
CREATE TABLE rhjh_ml_yyyc (
    jhbh  INTEGER PRIMARY KEY,
    jhsj  TEXT,
    qssj  TEXT,
    jssj  TEXT
);

CREATE TABLE rhjh_mx_yyyc (
    main_id  INTEGER PRIMARY KEY,
    jhbh     INTEGER REFERENCES rhjh_ml_yyyc (jhbh) ON DELETE CASCADE,
    sbnm     INTEGER,
    sybm     TEXT COLLATE NOCASE,
    rhdbh    TEXT,
    rhdmc    TEXT,
    rhclnm   INTEGER,
    rhclde   REAL,
    rhzq     REAL,
    dw       TEXT,
    jhjcsj   TEXT
);
CREATE INDEX ix_rhjh_mx_yyyc_jhbh_sbnm ON rhjh_mx_yyyc (jhbh, sbnm);
CREATE INDEX ix_rhjh_mx_yyyc_sbnm ON rhjh_mx_yyyc (sbnm);
CREATE INDEX ix_rhjh_mx_yyyc_rhclnm ON rhjh_mx_yyyc (rhclnm);

----------------------------------------------------------------------------------------------------
-- Spot inspection and condition monitoring
----------------------------------------------------------------------------------------------------

-- checkpoints of a machine (jcdbh unique per machine, kept by the windows)
CREATE TABLE dj_jcddy (
    main_id  INTEGER PRIMARY KEY,
    sbnm     INTEGER,
    jcdbh    TEXT,
    jcdmc    TEXT,
    jczq     INTEGER,
    dw       TEXT,
    jcyq     TEXT,
    jcrq     TEXT,
    zrz      TEXT
);
CREATE INDEX ix_dj_jcddy_sbnm_jcdbh ON dj_jcddy (sbnm, jcdbh);

CREATE TABLE ztjc_jcddy (
    main_id  INTEGER PRIMARY KEY,
    sbnm     INTEGER,
    jcdbh    TEXT,
    jcdmc    TEXT,
    jczq     INTEGER,
    dw       TEXT,
    jcyq     TEXT,
    jcsd     TEXT,
    jcrq     TEXT,
    zrz      TEXT
);
CREATE INDEX ix_ztjc_jcddy_sbnm_jcdbh ON ztjc_jcddy (sbnm, jcdbh);

----------------------------------------------------------------------------------------------------
-- Lubrication
----------------------------------------------------------------------------------------------------

-- lubricant materials. clnm is given by the program (largest + 1). Row 1 is the no-material row,
-- row 2 the group 00 (both delivered below)
CREATE TABLE rh_cldy (
    clnm  INTEGER PRIMARY KEY,
    clbh  TEXT,
    clmc  TEXT,
    clph  TEXT,
    sccj  TEXT,
    gys   TEXT,
    zt    TEXT,
    dw    TEXT,
    dj    REAL
);

-- lubrication points of a machine (rhclnm = rh_cldy.clnm, 1 = no material)
CREATE TABLE rh_rhddy (
    main_id  INTEGER PRIMARY KEY,
    sbnm     INTEGER,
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
CREATE INDEX ix_rh_rhddy_sbnm_rhdbh ON rh_rhddy (sbnm, rhdbh);
CREATE INDEX ix_rh_rhddy_rhclnm ON rh_rhddy (rhclnm);

----------------------------------------------------------------------------------------------------
-- Intactness and running hours
----------------------------------------------------------------------------------------------------

-- intactness items, owned by a machine (sbnm) or by a category (nbbh)
CREATE TABLE wh_xmdy (
    main_id  INTEGER PRIMARY KEY,
    sbnm     INTEGER,
    nbbh     TEXT COLLATE NOCASE,
    xmbh     TEXT,
    xmmc     TEXT,
    whbz     TEXT,
    zx       TEXT,
    fs       REAL DEFAULT 0
);
CREATE INDEX ix_wh_xmdy_sbnm_xmbh ON wh_xmdy (sbnm, xmbh);
CREATE INDEX ix_wh_xmdy_nbbh_xmbh ON wh_xmdy (nbbh, xmbh);

-- not-intact criteria, one row per machine or category. Inserts name only zxs and fxs,
-- so every other column must default to 0 / No
CREATE TABLE wh_bz (
    sbnm        INTEGER,
    nbbh        TEXT COLLATE NOCASE,
    zxs         REAL DEFAULT 0,
    fxs         REAL DEFAULT 0,
    if_choose   INTEGER DEFAULT 0,
    zxs1        REAL DEFAULT 0,
    fs          REAL DEFAULT 0,
    if_choose1  INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ux_wh_bz_sbnm ON wh_bz (sbnm);
CREATE UNIQUE INDEX ux_wh_bz_nbbh ON wh_bz (nbbh);

-- named intactness ledgers: hztj is the condition over whqk_mx, the other columns keep the
-- window's choices. Two ledgers are delivered below
CREATE TABLE sz_tz (
    tzmc       TEXT COLLATE NOCASE,
    hztj       TEXT,
    Sort       TEXT,
    Label      TEXT,
    Character  TEXT,
    Number     TEXT,
    DONGTAI    TEXT
);
CREATE UNIQUE INDEX ux_sz_tz_tzmc ON sz_tz (tzmc);

-- planned and system working hours per machine, at most one row per machine
CREATE TABLE ts_dy (
    sbnm  INTEGER,
    jhts  REAL,
    zdts  REAL
);
CREATE UNIQUE INDEX ux_ts_dy_sbnm ON ts_dy (sbnm);

----------------------------------------------------------------------------------------------------
-- Accidents, faults, persons and type lists
----------------------------------------------------------------------------------------------------

-- accident records: nm given by the program (largest + 1, first 1), fsrq the full "yyyy.mm.dd".
-- jhnm is the repair plan made from the record, 0 for none (the record window never writes it)
CREATE TABLE sg_sgqkb (
    nm    INTEGER PRIMARY KEY,
    sbnm  INTEGER,
    fsrq  TEXT,
    sgnx  TEXT,
    zrr   TEXT,
    sgyy  TEXT,
    sgjg  TEXT,
    sgfx  TEXT,
    tjts  REAL,
    tjss  REAL,
    wxgs  REAL,
    wxfy  REAL,
    sgss  REAL,
    jhnm  INTEGER DEFAULT 0
);
CREATE INDEX ix_sg_sgqkb_sbnm ON sg_sgqkb (sbnm);
-- the list's order (fsrq DESC, nm DESC) with the machine, from this index alone
CREATE INDEX ix_sg_sgqkb_fsrq_nm_sbnm ON sg_sgqkb (fsrq, nm, sbnm);
-- a new repair plan's number is drawn above every plan number a record names
CREATE INDEX ix_sg_sgqkb_jhnm ON sg_sgqkb (jhnm);

-- fault records, the same columns (first number 200000001)
CREATE TABLE gz_gzqkb (
    nm    INTEGER PRIMARY KEY,
    sbnm  INTEGER,
    fsrq  TEXT,
    sgnx  TEXT,
    zrr   TEXT,
    sgyy  TEXT,
    sgjg  TEXT,
    sgfx  TEXT,
    tjts  REAL,
    tjss  REAL,
    wxgs  REAL,
    wxfy  REAL,
    sgss  REAL,
    jhnm  INTEGER DEFAULT 0
);
CREATE INDEX ix_gz_gzqkb_sbnm ON gz_gzqkb (sbnm);
CREATE INDEX ix_gz_gzqkb_fsrq_nm_sbnm ON gz_gzqkb (fsrq, nm, sbnm);
CREATE INDEX ix_gz_gzqkb_jhnm ON gz_gzqkb (jhnm);

-- persons: nm given by the program (largest + 1), lists are ordered by bh
CREATE TABLE jcsj_RYK (
    nm  INTEGER PRIMARY KEY,
    xm  TEXT COLLATE NOCASE,
    bh  TEXT
);

-- the five name lists (lxqf 事故, sgyy, 故障, gzyy, 维修), found by (lxqf, xuhao)
CREATE TABLE sg_leixing (
    lxmc   TEXT COLLATE NOCASE,
    memo   TEXT,
    xuhao  INTEGER,
    lxqf   TEXT COLLATE NOCASE
);
CREATE INDEX ix_sg_leixing_lxqf_xuhao ON sg_leixing (lxqf, xuhao);

----------------------------------------------------------------------------------------------------
-- Repair plans, repair orders and spare parts
----------------------------------------------------------------------------------------------------

-- annual repair plans: jhdnm given by the program (largest + 1, first 300000001).
-- A new plan leaves ifwx and ifhg at their default No
CREATE TABLE wx_ndwxjh (
    jhdnm   INTEGER PRIMARY KEY,
    jhnd    TEXT,
    jhrq    TEXT,
    jhdbh   TEXT,
    jhfy    REAL DEFAULT 0,
    jhtjds  REAL DEFAULT 0,
    jhwxgs  REAL DEFAULT 0,
    wxnb    TEXT,
    ssbm    TEXT COLLATE NOCASE,
    jhny    TEXT,
    nynm    INTEGER,
    sbnm    INTEGER,
    ifwx    INTEGER DEFAULT 0,
    ifhg    INTEGER DEFAULT 0
);
CREATE INDEX ix_wx_ndwxjh_nynm ON wx_ndwxjh (nynm);
CREATE INDEX ix_wx_ndwxjh_sbnm ON wx_ndwxjh (sbnm);
-- the list's order (jhnd DESC, jhdnm DESC) with the machine, from this index alone
CREATE INDEX ix_wx_ndwxjh_jhnd_jhdnm_sbnm ON wx_ndwxjh (jhnd, jhdnm, sbnm);
CREATE INDEX ix_wx_ndwxjh_jhrq ON wx_ndwxjh (jhrq);

-- monthly repair plans, the same columns (first number 400000001)
CREATE TABLE wx_ydwxjh (
    jhdnm   INTEGER PRIMARY KEY,
    jhnd    TEXT,
    jhrq    TEXT,
    jhdbh   TEXT,
    jhfy    REAL DEFAULT 0,
    jhtjds  REAL DEFAULT 0,
    jhwxgs  REAL DEFAULT 0,
    wxnb    TEXT,
    ssbm    TEXT COLLATE NOCASE,
    jhny    TEXT,
    nynm    INTEGER,
    sbnm    INTEGER,
    ifwx    INTEGER DEFAULT 0,
    ifhg    INTEGER DEFAULT 0
);
CREATE INDEX ix_wx_ydwxjh_nynm ON wx_ydwxjh (nynm);
CREATE INDEX ix_wx_ydwxjh_sbnm ON wx_ydwxjh (sbnm);
CREATE INDEX ix_wx_ydwxjh_jhnd_jhdnm_sbnm ON wx_ydwxjh (jhnd, jhdnm, sbnm);
CREATE INDEX ix_wx_ydwxjh_jhrq ON wx_ydwxjh (jhrq);

-- repair orders: wxdnm given by the program (largest + 1). bj_gh and wx_jszk rows of an order
-- are deleted by the program, there is no foreign key to them
CREATE TABLE wx_wxd (
    wxdnm    INTEGER PRIMARY KEY,
    wxrq     TEXT,
    wxgs     REAL,
    wxfy     REAL,
    tjts     REAL,
    wxgjc    TEXT,
    wxfe     TEXT,
    wxr      TEXT,
    ydjhdnm  INTEGER,
    sbnm     INTEGER,
    wxqztnm  TEXT,
    wxhztnm  TEXT
);
CREATE INDEX ix_wx_wxd_ydjhdnm ON wx_wxd (ydjhdnm);
CREATE INDEX ix_wx_wxd_sbnm ON wx_wxd (sbnm);
-- the list's order (wxrq DESC, wxdnm DESC) with the machine, from this index alone
CREATE INDEX ix_wx_wxd_wxrq_wxdnm_sbnm ON wx_wxd (wxrq, wxdnm, sbnm);

-- spare-part catalogue. id is given by the database and never reused, so that rows of bj_gh left
-- behind by a deleted part can never name a new part
CREATE TABLE bjlb (
    id  INTEGER PRIMARY KEY AUTOINCREMENT,
    bh  TEXT COLLATE NOCASE,
    mc  TEXT,
    bz  TEXT
);
CREATE UNIQUE INDEX ux_bjlb_bh ON bjlb (bh);

-- spare parts replaced by a repair order
CREATE TABLE bj_gh (
    bjid   INTEGER,
    wxdid  INTEGER
);
CREATE INDEX ix_bj_gh_wxdid ON bj_gh (wxdid);
CREATE INDEX ix_bj_gh_bjid ON bj_gh (bjid);

-- technical condition before and after the repair, found by (wxdid, xmmc)
CREATE TABLE wx_jszk (
    wxdid   INTEGER,
    xmmc    TEXT COLLATE NOCASE,
    state1  TEXT,
    state2  TEXT
);
CREATE INDEX ix_wx_jszk_wxdid_xmmc ON wx_jszk (wxdid, xmmc);

----------------------------------------------------------------------------------------------------
-- State changes, relocation, value additions and depreciation
----------------------------------------------------------------------------------------------------

-- state history, read in table order
CREATE TABLE equipmentstate (
    EQUIPMENTID     INTEGER,
    EQUIPMENTTIME   TEXT,
    EQUIPMENTMEMO   TEXT,
    EQUIPMENTSTATE  TEXT,
    EXPLAIN         TEXT
);
CREATE INDEX ix_equipmentstate_EQUIPMENTID ON equipmentstate (EQUIPMENTID);

-- snapshots taken before a state change: the columns of basedata in the same order (copied by
-- position), without its key and without its unique number (a machine may have several)
CREATE TABLE EquState_back (
    EQUIPMENTID             INTEGER,
    EQUIPMENTNO             TEXT COLLATE NOCASE,
    EQUIPMENTNAME           TEXT,
    MODEL                   TEXT,
    PATTERN                 TEXT,
    PRODUCEDDATE            TEXT,
    PRODUCEDNATIONALITY     TEXT,
    PRODUCEDWORKS           TEXT,
    PRODUCEDSN              TEXT,
    INSTALLEDDATE           TEXT,
    DATEFROM                TEXT,
    MACHINEQUOTIETY         REAL,
    ELECTRICQUOTIETY        REAL,
    ELECTROMOTORNUMBER      INTEGER,
    TOTALPOWER              REAL,
    VALUE                   REAL,
    SORT                    TEXT,
    LABEL                   TEXT,
    CHARACTER               TEXT,
    LIFESPAN                INTEGER,
    DEPRECIATEDVALUE        REAL,
    SEALEDDATE              TEXT,
    MAINMOTORNUMBER         INTEGER,
    MAINMOTORPOWER          REAL,
    OUTLINESIZE             TEXT,
    WEIGHT                  REAL,
    REMARK                  TEXT,
    MONTHDEPRECIATIONRATE   REAL,
    PUREVALUE               REAL,
    DEPRECIATEDTIME         TEXT,
    MONTHDEPRECIATIONVALUE  REAL,
    SEALEDNOW               INTEGER,
    SEALEDONCE              INTEGER,
    SEALEDTOTAL             INTEGER,
    NEWQUOTIETY             REAL,
    nextljzj                REAL,
    c0v0                    REAL,
    c0p0                    REAL,
    c1v1                    REAL,
    c1p1                    REAL,
    c2v2                    REAL,
    c2p2                    REAL,
    c3v3                    REAL,
    c3p3                    REAL,
    canzhi                  REAL,
    BMNM                    INTEGER,
    renxuan                 INTEGER,
    MACHINETYPE             INTEGER,
    BMXH                    TEXT,
    lastvalue               REAL
);
CREATE INDEX ix_EquState_back_EQUIPMENTID ON EquState_back (EQUIPMENTID);
-- a new department's key is drawn above every department a snapshot names
CREATE INDEX ix_EquState_back_BMNM ON EquState_back (BMNM);

-- relocations. zdbh is given by the database and only grows: it orders the moves of one day.
-- The backup and restore check for this table to know an equipment database
CREATE TABLE yizhuang (
    zdbh            INTEGER PRIMARY KEY AUTOINCREMENT,
    yz_equipmentid  INTEGER,
    yz_date         TEXT,
    yz_zrr          TEXT,
    yz_depart1      TEXT,
    yz_depart2      TEXT,
    yz_memo         TEXT
);
CREATE INDEX ix_yizhuang_yz_equipmentid ON yizhuang (yz_equipmentid);
CREATE INDEX ix_yizhuang_yz_date ON yizhuang (yz_date);

-- value additions
CREATE TABLE deptable (
    equipmentid    INTEGER,
    adddate        TEXT,
    addvalue       REAL,
    equipmentmemo  TEXT
);
CREATE INDEX ix_deptable_equipmentid ON deptable (equipmentid);

-- the three asset changes, one row each at most
CREATE TABLE valuechange (
    changename    TEXT,
    changedate    TEXT,
    changereason  TEXT
);

-- depreciation parameters, one row, created by the first save or by the import
CREATE TABLE parameter (
    K                REAL,
    zjrq             TEXT,
    lastdepreciated  TEXT,
    canzhi           REAL
);

-- depreciation backups, one row per period and machine
CREATE TABLE huifu_zhejiu (
    zjrq         TEXT,
    equipmentid  INTEGER,
    jingzhi      REAL,
    yizje        REAL,
    yuezje       REAL,
    xdxs         REAL,
    dqfc         INTEGER
);
CREATE UNIQUE INDEX ux_huifu_zhejiu_zjrq_equipmentid ON huifu_zhejiu (zjrq, equipmentid);
CREATE INDEX ix_huifu_zhejiu_equipmentid ON huifu_zhejiu (equipmentid);

----------------------------------------------------------------------------------------------------
-- Search and summary results
----------------------------------------------------------------------------------------------------

-- totals of the last equipment query, one row
CREATE TABLE find_report (
    taishu     INTEGER,
    yuanzhi    REAL,
    jingzhi    REAL,
    fji        REAL,
    fdian      REAL,
    yizhejiu   REAL,
    yuezhejiu  REAL,
    xindu      REAL,
    dian1      INTEGER,
    gonglv1    REAL,
    dian2      INTEGER,
    gonglv2    REAL
);

-- result of the summary by main items, emptied at every run
CREATE TABLE tem_sumtable (
    department  TEXT,
    item        TEXT,
    taishu      INTEGER,
    value       REAL,
    purevalue   REAL,
    xdxs        REAL,
    leiji       REAL,
    fj          REAL,
    fd          REAL,
    motor       INTEGER,
    power       REAL
);

----------------------------------------------------------------------------------------------------
-- Reports: margins, ledger definitions, summaries and their definitions
----------------------------------------------------------------------------------------------------

-- page margins in millimetres, one row. An empty table keeps the margins designed into each report
CREATE TABLE yebianju (
    Left    REAL,
    Right   REAL,
    Top     REAL,
    Bottom  REAL
);

-- ledger definitions: hztj is the condition over basedata, the other columns keep the window's
-- choices. Four ledgers are delivered below
CREATE TABLE taizhang_shezhi (
    tzmc       TEXT COLLATE NOCASE,
    hztj       TEXT,
    Sort       TEXT,
    Label      TEXT,
    Character  TEXT,
    Number     TEXT,
    DONGTAI    TEXT
);
CREATE UNIQUE INDEX ux_taizhang_shezhi_tzmc ON taizhang_shezhi (tzmc);

-- result of the service-age summary, rows in the order written
CREATE TABLE serviceyear (
    Sort                   TEXT,
    fifty_sum_number       REAL,
    fifty_sum_value        REAL,
    fifty_main_number      REAL,
    fifty_main_value       REAL,
    fifty_import_number    REAL,
    fifty_import_value     REAL,
    sixty_sum_number       REAL,
    sixty_sum_value        REAL,
    sixty_main_number      REAL,
    sixty_main_value       REAL,
    sixty_import_number    REAL,
    sixty_import_value     REAL,
    seventy_sum_number     REAL,
    seventy_sum_value      REAL,
    seventy_main_number    REAL,
    seventy_main_value     REAL,
    seventy_import_number  REAL,
    seventy_import_value   REAL,
    eighty_sum_number      REAL,
    eighty_sum_value       REAL,
    eighty_main_number     REAL,
    eighty_main_value      REAL,
    eighty_import_number   REAL,
    eighty_import_value    REAL,
    ninty_sum_number       REAL,
    ninty_sum_value        REAL,
    ninty_main_number      REAL,
    ninty_main_value       REAL,
    ninty_import_number    REAL,
    ninty_import_value     REAL,
    total_number           REAL,
    total_value            REAL
);

-- result of the monthly fixed-asset report
CREATE TABLE gdzc_ybtj (
    department  TEXT,
    equ_yz      REAL,
    equ_yzje    REAL,
    equ_jz      REAL,
    house_yz    REAL,
    house_yzje  REAL,
    house_jz    REAL,
    sum_yz      REAL,
    sum_yzje    REAL,
    sum_jz      REAL
);

-- result of the complexity-coefficient summary
CREATE TABLE xishu (
    department     TEXT,
    metal_ji       REAL,
    metal_dian     REAL,
    forge_ji       REAL,
    forge_dian     REAL,
    qiyun_ji       REAL,
    qiyun_dian     REAL,
    wood_ji        REAL,
    wood_dian      REAL,
    found_ji       REAL,
    found_dian     REAL,
    zhuanye_ji     REAL,
    zhuanye_dian   REAL,
    qita_ji        REAL,
    qita_dian      REAL,
    dongli_ji      REAL,
    dongli_dian    REAL,
    dianqi_ji      REAL,
    dianqi_dian    REAL,
    industry_ji    REAL,
    industry_dian  REAL,
    qili_ji        REAL,
    qili_dian      REAL,
    heji_ji        REAL,
    heji_dian      REAL,
    heji_ji_per    REAL,
    heji_dian_per  REAL,
    qizhong_ji     REAL,
    qizhong_dian   REAL
);

-- result of the main-category summary
CREATE TABLE bigsort (
    department            TEXT,
    main_xiaoji           INTEGER,
    main_zizhi            INTEGER,
    main_waigou           INTEGER,
    nomal_xiaoji          INTEGER,
    nomal_zizhi           INTEGER,
    nomal_waigou          INTEGER,
    nonproduce_xiaoji     INTEGER,
    nonproduce_zizhi      INTEGER,
    nonproduce_waigou     INTEGER,
    metal_main            INTEGER,
    metal_nomal           INTEGER,
    metal_nonproduce      INTEGER,
    forge_main            INTEGER,
    forge_nomal           INTEGER,
    forge_nonproduce      INTEGER,
    qiyun_main            INTEGER,
    qiyun_nomal           INTEGER,
    qiyun_nonproduce      INTEGER,
    woodfound_main        INTEGER,
    woodfound_nomal       INTEGER,
    woodfound_nonproduce  INTEGER,
    zhuanye_main          INTEGER,
    zhuanye_nomal         INTEGER,
    zhuanye_nonproduce    INTEGER,
    qiji_main             INTEGER,
    qiji_nomal            INTEGER,
    qiji_nonproduce       INTEGER,
    donnen_main           INTEGER,
    donnen_nomal          INTEGER,
    donnen_nonproduce     INTEGER,
    dianqi_main           INTEGER,
    dianqi_nomal          INTEGER,
    dianqi_nonproduce     INTEGER,
    industry_main         INTEGER,
    industry_nomal        INTEGER,
    industry_nonproduce   INTEGER,
    qita_main             INTEGER,
    qita_nomal            INTEGER,
    qita_nonproduce       INTEGER
);

-- category items of the general and the service-age summary, any number of rows
CREATE TABLE shezhi_general (
    leibie     TEXT COLLATE NOCASE,
    lbhz       TEXT,
    lbxianshi  TEXT
);
CREATE UNIQUE INDEX ux_shezhi_general_leibie ON shezhi_general (leibie);

CREATE TABLE shezhi_serviceyear (
    leibie     TEXT COLLATE NOCASE,
    lbhz       TEXT,
    lbxianshi  TEXT
);
CREATE UNIQUE INDEX ux_shezhi_serviceyear_leibie ON shezhi_serviceyear (leibie);

-- category slots of the main-category (10 rows) and the complexity-coefficient summary (11 rows),
-- delivered below. The program renames them and changes their conditions, never adds or deletes
CREATE TABLE shezhi_bigsort (
    leibie     TEXT COLLATE NOCASE,
    lbhz       TEXT,
    lbxianshi  TEXT,
    sstno      INTEGER
);
CREATE UNIQUE INDEX ux_shezhi_bigsort_leibie ON shezhi_bigsort (leibie);

CREATE TABLE shezhi_xishu (
    leibie     TEXT COLLATE NOCASE,
    lbhz       TEXT,
    lbxianshi  TEXT,
    sstno      INTEGER
);
CREATE UNIQUE INDEX ux_shezhi_xishu_leibie ON shezhi_xishu (leibie);

-- left-out codes of the four summaries, one row, created by the first save
CREATE TABLE shezhi_bbaohan (
    general_tj      TEXT,
    general_dt      TEXT,
    serviceyear_tj  TEXT,
    serviceyear_dt  TEXT,
    bigsort_tj      TEXT,
    bigsort_dt      TEXT,
    xishu_tj        TEXT,
    xishu_dt        TEXT
);

-- result of the general summary (the number columns also hold the shares)
CREATE TABLE generaltable (
    Sort                 TEXT,
    sum_value            REAL,
    sum_number           REAL,
    main_value           REAL,
    main_number          REAL,
    big_value            REAL,
    big_number           REAL,
    precision_value      REAL,
    precision_number     REAL,
    special_value        REAL,
    special_number       REAL,
    import_value         REAL,
    import_number        REAL,
    sum_purevalue        REAL,
    main_purevalue       REAL,
    big_purevalue        REAL,
    precision_purevalue  REAL,
    special_purevalue    REAL,
    import_purevalue     REAL,
    new_xishu            REAL,
    main_new_xishu       REAL,
    big_new_xishu        REAL,
    precision_new_xishu  REAL,
    special_new_xishu    REAL,
    import_new_xishu     REAL
);

----------------------------------------------------------------------------------------------------
-- Annual repair and accident returns
----------------------------------------------------------------------------------------------------

-- the repair return of each year, a copy of the template
CREATE TABLE maintain (
    niandu           TEXT,
    myno             TEXT,
    name             TEXT,
    number           INTEGER,
    main_good_total  INTEGER,
    main_good_rate   REAL,
    main_badnumber   INTEGER,
    main_stopnumber  INTEGER,
    fix_oneyear      INTEGER,
    fix_halfyear     INTEGER,
    memory           TEXT
);
CREATE INDEX ix_maintain_niandu_myno ON maintain (niandu, myno);

-- template of the repair return (rows delivered below)
CREATE TABLE maintain_moban (
    myno             TEXT,
    name             TEXT,
    number           INTEGER,
    main_good_total  INTEGER,
    main_good_rate   REAL,
    main_badnumber   INTEGER,
    main_stopnumber  INTEGER,
    fix_oneyear      INTEGER,
    fix_halfyear     INTEGER,
    memory           TEXT
);

-- the accident return of each year
CREATE TABLE incident (
    niandu          TEXT,
    incidentreason  TEXT,
    incidentkind    TEXT,
    incidentno      TEXT,
    incidentnumber  INTEGER,
    do              INTEGER,
    undo            INTEGER,
    stoptime        REAL,
    stoplost        REAL,
    fixfare         REAL,
    memory          TEXT
);
CREATE INDEX ix_incident_niandu_incidentno ON incident (niandu, incidentno);

-- template of the accident return (rows delivered below)
CREATE TABLE incident_moban (
    incidentreason  TEXT,
    incidentkind    TEXT,
    incidentno      TEXT,
    incidentnumber  INTEGER,
    do              INTEGER,
    undo            INTEGER,
    stoptime        REAL,
    stoplost        REAL,
    fixfare         REAL,
    memory          TEXT
);

----------------------------------------------------------------------------------------------------
-- Free reports: column captions and definitions
----------------------------------------------------------------------------------------------------

-- captions of the printable fields, one row per free report. The position of a column (from 0,
-- ReportName not counted) is the field's number in Report. Each column's default is the field's
-- default caption, a plain alias. ReportName stays the last column
CREATE TABLE Correspond (
    EQUIPMENTNO             TEXT DEFAULT '设备编号',
    EQUIPMENTNAME           TEXT DEFAULT '设备名称',
    MODEL                   TEXT DEFAULT '型号',
    PATTERN                 TEXT DEFAULT '规格',
    PRODUCEDDATE            TEXT DEFAULT '生产年月',
    PRODUCEDNATIONALITY     TEXT DEFAULT '生产国别',
    PRODUCEDWORKS           TEXT DEFAULT '生产厂名',
    PRODUCEDSN              TEXT DEFAULT '出厂编号',
    INSTALLEDDATE           TEXT DEFAULT '安装年月',
    DATEFROM                TEXT DEFAULT '始用年月',
    MACHINEQUOTIETY         TEXT DEFAULT '机械复杂系数',
    ELECTRICQUOTIETY        TEXT DEFAULT '电气复杂系数',
    ELECTROMOTORNUMBER      TEXT DEFAULT '电动机台数',
    TOTALPOWER              TEXT DEFAULT '电动机总功率',
    VALUE                   TEXT DEFAULT '原值',
    Number                  TEXT DEFAULT '部门编号',
    Depart                  TEXT DEFAULT '使用部门',
    SORT                    TEXT DEFAULT '类别',
    LABEL                   TEXT DEFAULT '标识',
    CHARACTER               TEXT DEFAULT '特征',
    LIFESPAN                TEXT DEFAULT '耐用年限',
    DEPRECIATEDVALUE        TEXT DEFAULT '已折旧额',
    SEALEDDATE              TEXT DEFAULT '封存年月',
    MAINMOTORNUMBER         TEXT DEFAULT '主电动机台数',
    MAINMOTORPOWER          TEXT DEFAULT '主电动机功率',
    OUTLINESIZE             TEXT DEFAULT '外形尺寸',
    WEIGHT                  TEXT DEFAULT '重量',
    REMARK                  TEXT DEFAULT '备注',
    MONTHDEPRECIATIONRATE   TEXT DEFAULT '月折旧率',
    PUREVALUE               TEXT DEFAULT '净值',
    DEPRECIATEDTIME         TEXT DEFAULT '已折旧年月',
    MONTHDEPRECIATIONVALUE  TEXT DEFAULT '月折旧额',
    SEALEDNOW               TEXT DEFAULT '当前封存',
    SEALEDONCE              TEXT DEFAULT '曾经封存',
    SEALEDTOTAL             TEXT DEFAULT '累计封存',
    NEWQUOTIETY             TEXT DEFAULT '新度系数',
    MACHINETYPE             TEXT DEFAULT '机型数',
    BMXH                    TEXT DEFAULT '部门序号',
    nextljzj                TEXT DEFAULT '初始已折旧额',
    c0v0                    TEXT DEFAULT '原始原值',
    c0p0                    TEXT DEFAULT '原始净值',
    c1v1                    TEXT DEFAULT '变更1原值',
    c1p1                    TEXT DEFAULT '变更1净值',
    c2v2                    TEXT DEFAULT '变更2原值',
    c2p2                    TEXT DEFAULT '变更2净值',
    c3v3                    TEXT DEFAULT '变更3原值',
    c3p3                    TEXT DEFAULT '变更3净值',
    canzhi                  TEXT DEFAULT '残值率',
    ReportName              TEXT COLLATE NOCASE
);
CREATE INDEX ix_Correspond_ReportName ON Correspond (ReportName);

-- free report definitions, one row per report. Lengths in millimetres, font sizes in points.
-- The defaults are the layout a new report starts from: every value the printing needs is set,
-- and the printed fields "0" to "5" match SelectClause and the default captions of Correspond.
-- The columns "0" to "38" must be quoted in SQL. The report's statement is made from its
-- structure: the printed fields, ConditionTerms (its condition as terms: logic, catalogue column,
-- operator, value), OrderFields (catalogue columns), JoinDepartment (0: every machine, those
-- without a department too) and FoundMachines (1: only the machines in `FoundMachines`, those the
-- equipment search found when its result was last printed as a free report, in the search's order
-- after the report's own sort fields). SelectClause,
-- WhereClause and orderclause only show it in words
CREATE TABLE Report (
    ReportName      TEXT COLLATE NOCASE,
    SelectClause    TEXT DEFAULT 'select EQUIPMENTNO as 设备编号,EQUIPMENTNAME as 设备名称,MODEL as 型号,PATTERN as 规格,VALUE as 原值,Depart as 使用部门 from basedata,department where basedata.bmnm=department.bmnm',
    WhereClause     TEXT,
    orderclause     TEXT,
    Cap1Text        TEXT DEFAULT '',
    Cap1Font        TEXT DEFAULT '宋体',
    Cap1FontSize    REAL DEFAULT 18,
    Cap1FontStyle   TEXT DEFAULT '粗体',
    Cap1Align       TEXT DEFAULT '居中',
    Cap1ToCap2      REAL DEFAULT 5,
    Cap2Text        TEXT DEFAULT '',
    Cap2Font        TEXT DEFAULT '宋体',
    Cap2FontSize    REAL DEFAULT 12,
    Cap2FontStyle   TEXT DEFAULT '规则',
    Cap2Align       TEXT DEFAULT '居中',
    Cap2ToTblTop    REAL DEFAULT 5,
    HeadFont        TEXT DEFAULT '宋体',
    HeadFontSize    REAL DEFAULT 10.5,
    HeadFontStyle   TEXT DEFAULT '粗体',
    HeadAlign       TEXT DEFAULT '居中',
    BodyFont        TEXT DEFAULT '宋体',
    BodyFontSize    REAL DEFAULT 10.5,
    BodyFontStyle   TEXT DEFAULT '规则',
    BodyAlign       TEXT DEFAULT '左对齐',
    Grid            INTEGER DEFAULT 1,
    TableAlign      TEXT DEFAULT '居中',
    WidthAdd        REAL DEFAULT 2,
    Foot1Text       TEXT DEFAULT '',
    Foot1Font       TEXT DEFAULT '宋体',
    Foot1FontSize   REAL DEFAULT 9,
    Foot1FontStyle  TEXT DEFAULT '规则',
    Foot1Align      TEXT DEFAULT '左对齐',
    Foot2Text       TEXT DEFAULT '',
    Foot2Font       TEXT DEFAULT '宋体',
    Foot2FontSize   REAL DEFAULT 9,
    Foot2FontStyle  TEXT DEFAULT '规则',
    Foot2Align      TEXT DEFAULT '右对齐',
    Foot2ToFoot1    REAL DEFAULT 2,
    LeftMargin      REAL DEFAULT 20,
    RightMargin     REAL DEFAULT 20,
    TopMargin       REAL DEFAULT 20,
    BottomMargin    REAL DEFAULT 20,
    ispage          INTEGER DEFAULT 1,
    pagestyle       TEXT DEFAULT '第#页共#页',
    pagefont        TEXT DEFAULT '宋体',
    pagefontsize    REAL DEFAULT 9,
    pagefontstyle   TEXT DEFAULT '规则',
    isjiao          INTEGER DEFAULT 0,
    jiaostyle       TEXT DEFAULT '统计记录',
    jiaofont        TEXT DEFAULT '宋体',
    jiaofontsize    REAL DEFAULT 9,
    jiaofontstyle   TEXT DEFAULT '规则',
    chardown        REAL DEFAULT 50,
    hwscale         REAL DEFAULT 150,
    "0"             INTEGER DEFAULT 0,
    "1"             INTEGER DEFAULT 1,
    "2"             INTEGER DEFAULT 2,
    "3"             INTEGER DEFAULT 3,
    "4"             INTEGER DEFAULT 14,
    "5"             INTEGER DEFAULT 16,
    "6"             INTEGER,
    "7"             INTEGER,
    "8"             INTEGER,
    "9"             INTEGER,
    "10"            INTEGER,
    "11"            INTEGER,
    "12"            INTEGER,
    "13"            INTEGER,
    "14"            INTEGER,
    "15"            INTEGER,
    "16"            INTEGER,
    "17"            INTEGER,
    "18"            INTEGER,
    "19"            INTEGER,
    "20"            INTEGER,
    "21"            INTEGER,
    "22"            INTEGER,
    "23"            INTEGER,
    "24"            INTEGER,
    "25"            INTEGER,
    "26"            INTEGER,
    "27"            INTEGER,
    "28"            INTEGER,
    "29"            INTEGER,
    "30"            INTEGER,
    "31"            INTEGER,
    "32"            INTEGER,
    "33"            INTEGER,
    "34"            INTEGER,
    "35"            INTEGER,
    "36"            INTEGER,
    "37"            INTEGER,
    "38"            INTEGER,
    ConditionTerms  TEXT,
    OrderFields     TEXT,
    JoinDepartment  INTEGER DEFAULT 1,
    FoundMachines   INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ux_Report_ReportName ON Report (ReportName);

-- the machines the equipment search found when its result was last printed as a free report, each
-- with its place in the search's order (1 for the first)
CREATE TABLE FoundMachines (
    EQUIPMENTID     INTEGER PRIMARY KEY,
    Position        INTEGER
);

----------------------------------------------------------------------------------------------------
-- Delivered rows
----------------------------------------------------------------------------------------------------

-- the reserved department: left out of every list, its key counts for new keys.
-- -1 collides with no key the program or the imports give (they start at 1), and BMNM 0 means none
INSERT INTO department (bmnm, Number, Department, Depart, memo) VALUES
    (-1, 'X@#', 'X@#', 'X@#', '');

-- delivered code characters (ifdelete 1): they cannot be deleted nor moved, their Explain and flags
-- can be changed. SORT: position 1 the class (production machines Y and F are managed by tarvel,
-- buildings A and B are offered as items to leave out), position 2 key or large, position 3 heavy,
-- precise or rare. LABEL: position 1 the states (1 to 3 are machine states and are not depreciated,
-- 4 idle), position 2 the ABC class, position 3 depreciation marks. CHARACTER: special, NC
INSERT INTO itemcode (Item, CodeNo, code, Explain, ifzhejiu, ifhuizong, ifdongtai, ifdantai, ifdelete) VALUES
    ('类别', '1', 'Y', '主要设备', 0, 0, 1, 0, 1),
    ('类别', '1', 'F', '一般设备', 0, 0, 1, 0, 1),
    ('类别', '1', 'N', '非生产设备', 0, 0, 0, 0, 1),
    ('类别', '1', 'A', '房屋', 0, 0, 0, 1, 1),
    ('类别', '1', 'B', '建筑物', 0, 0, 0, 1, 1),
    ('类别', '2', 'J', '关键设备', 0, 0, 0, 0, 1),
    ('类别', '2', 'D', '大型设备', 0, 0, 0, 0, 1),
    ('类别', '3', 'Z', '重型设备', 0, 0, 0, 0, 1),
    ('类别', '3', 'G', '精密设备', 0, 0, 0, 0, 1),
    ('类别', '3', 'S', '稀有设备', 0, 0, 0, 0, 1),
    ('标识', '1', '1', '报废设备', 1, 1, 0, 0, 1),
    ('标识', '1', '2', '调拨设备', 1, 1, 0, 0, 1),
    ('标识', '1', '3', '封存设备', 1, 1, 0, 0, 1),
    ('标识', '1', '4', '闲置设备', 0, 0, 0, 0, 1),
    ('标识', '2', 'A', 'A类设备', 0, 0, 0, 0, 1),
    ('标识', '2', 'B', 'B类设备', 0, 0, 0, 0, 1),
    ('标识', '2', 'C', 'C类设备', 0, 0, 0, 0, 1),
    ('标识', '3', '8', '加速折旧设备', 0, 0, 0, 0, 1),
    ('标识', '3', 'X', '提足折旧设备', 1, 0, 0, 0, 1),
    ('特征', '1', 'T', '特种设备', 0, 0, 0, 0, 1),
    ('特征', '2', 'N', '数控设备', 0, 0, 0, 0, 1);

-- the lubricant rows every point relies on: 1 = no material, 2 = the group 00
INSERT INTO rh_cldy (clnm, clbh, clmc, clph, sccj, gys, zt, dw, dj) VALUES
    (1, '', '', '', '', '', '', '', 0),
    (2, '00', '', '', '', '', '', '', 0);

-- the four ledgers the prints use by name, in the format the ledger window stores.
-- Out-of-use machines (LABEL 1.., 2..) leave the workshop and depreciation ledgers, buildings
-- (SORT A.., B..) leave the workshop and new-equipment ledgers
INSERT INTO taizhang_shezhi (tzmc, hztj, Sort, Label, Character, Number, DONGTAI) VALUES
    ('各车间分台帐', 'LABEL not like ''1__'' And LABEL not like ''2__'' And SORT not like ''A__'' And SORT not like ''B__''', '', '', '', '', '1LABEL1,2LABEL1,ASORT1,BSORT1'),
    ('新增设备台帐', 'SORT not like ''A__'' And SORT not like ''B__''', '', '', '', '', 'ASORT1,BSORT1'),
    ('设备月折旧额台帐', 'LABEL not like ''1__'' And LABEL not like ''2__''', '', '', '', '', '1LABEL1,2LABEL1'),
    ('设备初始折旧额台帐', 'LABEL not like ''1__'' And LABEL not like ''2__''', '', '', '', '', '1LABEL1,2LABEL1');

-- the two intactness ledgers the print handles by name: scrapped and transferred machines left out
INSERT INTO sz_tz (tzmc, hztj, Sort, Label, Character, Number, DONGTAI) VALUES
    ('各车间完好分台帐', 'LABEL not like ''1__'' And LABEL not like ''2__''', '', '', '', '', '1LABEL1,2LABEL1'),
    ('不完好设备台帐', 'LABEL not like ''1__'' And LABEL not like ''2__''', '', '', '', '', '1LABEL1,2LABEL1');

-- the ten categories of the main-category summary and the eleven of the complexity-coefficient
-- summary, by the first digit of the equipment number (0 metal cutting ... 9 other power plant),
-- in the format the summary-definition window stores. Woodworking is 31, foundry 32
INSERT INTO shezhi_bigsort (leibie, lbhz, lbxianshi, sstno) VALUES
    ('金切设备', 'EQUIPMENTNO like ''0*''', '设备编号 like ''0*''', 1),
    ('锻压设备', 'EQUIPMENTNO like ''1*''', '设备编号 like ''1*''', 2),
    ('起重运输设备', 'EQUIPMENTNO like ''2*''', '设备编号 like ''2*''', 3),
    ('木工铸造设备', 'EQUIPMENTNO like ''3*''', '设备编号 like ''3*''', 4),
    ('专业设备', 'EQUIPMENTNO like ''4*''', '设备编号 like ''4*''', 5),
    ('其它机械设备', 'EQUIPMENTNO like ''5*''', '设备编号 like ''5*''', 6),
    ('动能设备', 'EQUIPMENTNO like ''6*''', '设备编号 like ''6*''', 7),
    ('电器设备', 'EQUIPMENTNO like ''7*''', '设备编号 like ''7*''', 8),
    ('工业炉窑', 'EQUIPMENTNO like ''8*''', '设备编号 like ''8*''', 9),
    ('其它动能设备', 'EQUIPMENTNO like ''9*''', '设备编号 like ''9*''', 10);

INSERT INTO shezhi_xishu (leibie, lbhz, lbxianshi, sstno) VALUES
    ('金切设备', 'EQUIPMENTNO like ''0*''', '设备编号 like ''0*''', 1),
    ('锻压设备', 'EQUIPMENTNO like ''1*''', '设备编号 like ''1*''', 2),
    ('起运设备', 'EQUIPMENTNO like ''2*''', '设备编号 like ''2*''', 3),
    ('木工设备', 'EQUIPMENTNO like ''31*''', '设备编号 like ''31*''', 4),
    ('铸造设备', 'EQUIPMENTNO like ''32*''', '设备编号 like ''32*''', 5),
    ('专业设备', 'EQUIPMENTNO like ''4*''', '设备编号 like ''4*''', 6),
    ('其它机械', 'EQUIPMENTNO like ''5*''', '设备编号 like ''5*''', 7),
    ('动力设备', 'EQUIPMENTNO like ''6*''', '设备编号 like ''6*''', 8),
    ('电器设备', 'EQUIPMENTNO like ''7*''', '设备编号 like ''7*''', 9),
    ('工业炉窑', 'EQUIPMENTNO like ''8*''', '设备编号 like ''8*''', 10),
    ('其它动力', 'EQUIPMENTNO like ''9*''', '设备编号 like ''9*''', 11);

-- lines of the annual repair return. The codes are those the machine count knows: 00 all main
-- production machines, then per equipment group the group itself (x0) and its key, large, heavy,
-- precise, rare and NC machines
INSERT INTO maintain_moban (myno, name) VALUES
    ('00', '主要生产设备合计'),
    ('01', '其中：关键设备'),
    ('02', '其中：大型设备'),
    ('03', '其中：重型设备'),
    ('04', '其中：精密设备'),
    ('05', '其中：稀有设备'),
    ('10', '金属切削机床'),
    ('11', '其中：关键设备'),
    ('12', '其中：大型设备'),
    ('13', '其中：重型设备'),
    ('14', '其中：精密设备'),
    ('15', '其中：稀有设备'),
    ('16', '其中：数控机床'),
    ('20', '锻压设备'),
    ('21', '其中：关键设备'),
    ('22', '其中：大型设备'),
    ('23', '其中：重型设备'),
    ('30', '起重运输设备'),
    ('31', '其中：关键设备'),
    ('32', '其中：大型设备'),
    ('33', '其中：重型设备'),
    ('40', '铸造设备'),
    ('50', '木工设备'),
    ('60', '动力设备'),
    ('61', '其中：关键设备'),
    ('62', '其中：大型设备'),
    ('63', '其中：重型设备'),
    ('70', '工业炉窑'),
    ('71', '其中：关键设备'),
    ('72', '其中：大型设备'),
    ('73', '其中：重型设备'),
    ('80', '其它设备'),
    ('81', '其中：关键设备'),
    ('82', '其中：大型设备');

-- lines of the annual accident return: the three kinds of accident, then the causes
INSERT INTO incident_moban (incidentreason, incidentkind, incidentno) VALUES
    ('合计', '', '00'),
    ('', '一般事故', '01'),
    ('', '重大事故', '02'),
    ('', '特大事故', '03'),
    ('违章操作', '', '10'),
    ('维护保养不良', '', '20'),
    ('检修质量不良', '', '30'),
    ('设备设计制造缺陷', '', '40'),
    ('超负荷运行', '', '50'),
    ('管理不善', '', '60'),
    ('自然灾害', '', '70'),
    ('其它原因', '', '80');
