-- User database: users, their rights and the backup records.
-- Passwords are stored hashed. An empty Password column is the empty password.

-- one row per user. bmnm is the department's display name (text), not its key
CREATE TABLE UserTable (
    UserID    TEXT COLLATE NOCASE,
    UserName  TEXT,
    Password  TEXT,
    bmnm      TEXT,
    memo      TEXT
);
CREATE UNIQUE INDEX ux_UserTable_UserID ON UserTable (UserID);

-- one row per right granted, no key of its own. A user's rows follow renames and deletes of the user
CREATE TABLE UserPurview (
    UserID       TEXT COLLATE NOCASE,
    SortName     TEXT COLLATE NOCASE,
    UserPurview  TEXT
);
CREATE INDEX ix_UserPurview_UserID_SortName ON UserPurview (UserID, SortName);

-- last backup of each area (设备表, 备件表), one row per Sort
CREATE TABLE backupinfo (
    Sort           TEXT COLLATE NOCASE,
    backupdate     TEXT,
    BackupVersion  TEXT,
    backuppath     TEXT
);
CREATE UNIQUE INDEX ux_backupinfo_Sort ON backupinfo (Sort);

-- the built-in administrator, with the empty password and no rights rows
INSERT INTO UserTable (UserID, UserName, Password, bmnm, memo) VALUES
    ('System', '', '', '', '');
