-- A new, empty Vigilo database for SQLite (through the SQLite3 ODBC driver).
-- Names are unquoted, so tUser and tuser name the same table. Text limits
-- count characters; SQLite keeps the declared sizes as documentation only.
-- No foreign keys: the program removes dependent rows itself, in its own
-- order, and some references (g_id 0, zid 0) have no row to point at.

-- pwd holds the administrator password as a salted Argon2id hash string
-- ("$argon2id$...", at most 127 characters), never the password itself.
create table tFacility (
  id integer primary key,
  name varchar(20),
  pwd varchar(128)
);

create table tZone (
  id integer primary key,
  name varchar(20),
  opentime varchar(1),
  audio varchar(1),
  reg_level varchar(1),
  match_level varchar(1),
  lockout varchar(1),
  multientry varchar(1)
);

create table tLock (
  zid integer,
  id integer primary key,
  name varchar(20),
  location varchar(20),
  notes varchar(50)
);

create table tGroup (
  id integer primary key,
  name varchar(20)
);

create table tUser (
  id integer primary key,
  g_id integer,
  fname varchar(20),
  lname varchar(20),
  validtype varchar(1),
  seculevel varchar(1),
  cardnum varchar(14),
  fpdata blob,
  fpimage blob,
  fpname blob
);

-- One row per zone, group, user and day code: a repeated schedule is
-- refused, while the membership rows (day code 0 or null, one per user)
-- are not in each other's way.
create table tGroupSchedule (
  zid integer,
  gid integer,
  uid integer,
  type integer,
  daycode integer,
  stime varchar(8),
  unique (zid, gid, uid, daycode)
);

-- Names may repeat (a holiday is deleted by name with all its namesakes).
create table tHoliday (
  id integer primary key,
  name varchar(20),
  start_date varchar(4),
  end_date varchar(4)
);

insert into tGroup (id, name) values (0, 'Unassigned');
insert into tGroup (id, name) values (1, 'GGM');
