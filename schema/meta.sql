-- Not one of the program's tables: facts about the file itself. 'db_password' holds
-- the hashed database password that the start-up checks the setting against.
CREATE TABLE nurvo_meta (key TEXT PRIMARY KEY, value TEXT);
