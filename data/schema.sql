-- The tables of data/data.db (SQLCipher). Texts are UTF-8; date-times are local text
-- "YYYY-MM-DD HH:MM:SS", a bare time of day "HH:MM:SS". Identifiers that are SQL keywords are quoted.
-- Ids never come back after a delete (AUTOINCREMENT), as the programs take "the highest ID" as the
-- newest row. Columns that an insert leaves out take these defaults: numbers and flags 0, texts empty,
-- tim the local time of the insert.

-- One row per seat PC, keyed by the IP address of its connection.
CREATE TABLE computer (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    nam TEXT DEFAULT '',
    note TEXT DEFAULT '',
    ip TEXT DEFAULT '',
    mac TEXT DEFAULT '',
    port INTEGER DEFAULT 0,
    online INTEGER DEFAULT 0,
    tim TEXT DEFAULT (datetime('now', 'localtime')),
    CID INTEGER DEFAULT 0
);
CREATE INDEX computer_ip ON computer (ip);

-- Every seat request and every chat line; never deleted.
CREATE TABLE "call" (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ip TEXT DEFAULT '',
    "class" INTEGER DEFAULT 0,
    tim TEXT DEFAULT (datetime('now', 'localtime')),
    note TEXT DEFAULT '',
    offline INTEGER DEFAULT 0,
    "read" INTEGER DEFAULT 0,
    server INTEGER DEFAULT 0,
    sond INTEGER DEFAULT 0
);
-- The seat's own rows newest first (call interval, chat history, offline marking).
CREATE INDEX call_ip_tim ON "call" (ip, tim);
-- The newest unannounced call.
CREATE INDEX call_sond_server_tim ON "call" (sond, server, tim);
-- The call list: unhandled rows from seats, newest first.
CREATE INDEX call_read_server_tim ON "call" ("read", server, tim);

-- Song requests (type 1) and shopping orders (type 2) that the staff must still act on.
CREATE TABLE ordertmp (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    coid INTEGER DEFAULT 0,
    caid INTEGER DEFAULT 0,
    mid INTEGER DEFAULT 0,
    sty INTEGER DEFAULT 0,
    type INTEGER DEFAULT 0,
    orid TEXT DEFAULT '',
    tim TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX ordertmp_orid ON ordertmp (orid);
CREATE INDEX ordertmp_caid ON ordertmp (caid);
CREATE INDEX ordertmp_coid_type_tim ON ordertmp (coid, type, tim);
CREATE INDEX ordertmp_type_sty ON ordertmp (type, sty);

-- The song library; tim is the length in whole seconds.
CREATE TABLE music (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    music TEXT DEFAULT '',
    url TEXT DEFAULT '',
    tim INTEGER DEFAULT 0
);

-- The song of each song request: nothing writes it, every request already holds the pair.
CREATE VIEW song AS
    SELECT caid, mid FROM ordertmp WHERE type = 1;

-- Common (type 0) and timed (type 1) broadcasts; tim is the time of day of a timed one, empty otherwise.
CREATE TABLE msg (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    type INTEGER DEFAULT 0,
    "class" INTEGER DEFAULT 0,
    tex TEXT DEFAULT '',
    url TEXT DEFAULT '',
    tim TEXT
);

-- One row per winner of a draw; never deleted.
CREATE TABLE gift (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    hjz TEXT DEFAULT '',
    ip TEXT DEFAULT '',
    jx TEXT DEFAULT '',
    jp TEXT DEFAULT '',
    bc INTEGER DEFAULT 0,
    jg REAL DEFAULT 0,
    sl INTEGER DEFAULT 0,
    dw TEXT DEFAULT '',
    yl INTEGER DEFAULT 0,
    czr INTEGER DEFAULT 0,
    tim TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX gift_tim ON gift (tim);
CREATE INDEX gift_bc ON gift (bc);

-- Timed draws; tim is a time of day.
CREATE TABLE gift_x (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    tim TEXT
);

-- The prize lines of a timed draw.
CREATE TABLE gift_d (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    did INTEGER DEFAULT 0,
    jx TEXT DEFAULT '',
    me INTEGER DEFAULT 0,
    jlsl INTEGER DEFAULT 0,
    jpid INTEGER DEFAULT 0
);
CREATE INDEX gift_d_did ON gift_d (did);

-- Prize level names.
CREATE TABLE gift_name (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    nam TEXT DEFAULT ''
);

-- Staff; pas is the password hash, log the latest login token. Created only by tools/setup.
CREATE TABLE "user" (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    nam TEXT DEFAULT '',
    pas TEXT DEFAULT '',
    qx INTEGER DEFAULT 0,
    log TEXT DEFAULT ''
);

-- One row per shift, open while jbr is empty. The back office reads the columns by position.
CREATE TABLE work (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    sbr TEXT DEFAULT '',
    sbje REAL DEFAULT 0,
    lgxb REAL DEFAULT 0,
    sjje REAL DEFAULT 0,
    sbsj TEXT DEFAULT (datetime('now', 'localtime')),
    xbsj TEXT,
    jbr TEXT DEFAULT '',
    "not" TEXT DEFAULT '',
    cjkz REAL DEFAULT 0
);
CREATE INDEX work_sbsj ON work (sbsj);

-- Order lines: goods sold or ordered and song fees; never deleted.
CREATE TABLE "order" (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    spm TEXT DEFAULT '',
    type INTEGER DEFAULT 0,
    dw TEXT DEFAULT '',
    sl INTEGER DEFAULT 0,
    price REAL DEFAULT 0,
    orderid TEXT DEFAULT '',
    sty INTEGER DEFAULT 0,
    "not" TEXT DEFAULT '',
    czr INTEGER DEFAULT 0,
    "class" INTEGER DEFAULT 0,
    tm TEXT DEFAULT '',
    bc INTEGER DEFAULT 0,
    yuanyin TEXT DEFAULT '',
    tim TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX order_orderid ON "order" (orderid);
CREATE INDEX order_bc_sty ON "order" (bc, sty);
CREATE INDEX order_tim ON "order" (tim);

-- The goods catalogue; name and barcode are unique.
CREATE TABLE goods (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    nam TEXT DEFAULT '' UNIQUE,
    price REAL DEFAULT 0,
    dw TEXT DEFAULT '',
    tm TEXT DEFAULT '' UNIQUE,
    number INTEGER DEFAULT 0,
    ckkc INTEGER DEFAULT 0,
    px INTEGER DEFAULT 0,
    img TEXT DEFAULT '',
    "class" INTEGER DEFAULT 0,
    sx INTEGER DEFAULT 0,
    sxe INTEGER DEFAULT 0,
    jj REAL DEFAULT 0
);
CREATE INDEX goods_px ON goods (px);

-- Goods classes; they come with the database (tools/setup), no program writes them.
CREATE TABLE goodsclass (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    nam TEXT DEFAULT ''
);

-- Stock-in bookings; only inserted.
CREATE TABLE inlog (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    spm TEXT DEFAULT '',
    tm TEXT DEFAULT '',
    "class" INTEGER DEFAULT 0,
    czr INTEGER DEFAULT 0,
    ykc INTEGER DEFAULT 0,
    zjs INTEGER DEFAULT 0,
    jhze REAL DEFAULT 0,
    tim TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX inlog_tim ON inlog (tim);
