package com.quillo.service;

import com.google.gson.JsonObject;
import com.google.gson.JsonParseException;
import com.google.gson.JsonParser;
import java.io.IOException;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;

/**
 * What the device remembers of its server records, as a phone's backend client does: this
 * installation's id and the signed-in player's id, in "contest-client.json" of the writable
 * folder, written whole, flushed and renamed over the old file.
 */
public final class ClientState {
  public static final String FILE_NAME = "contest-client.json";
  static final long MAX_FILE = 4096;

  private final Path file;
  public String installationId = "";
  public volatile String userId = "";

  private ClientState(Path file) {
    this.file = file;
  }

  /** The saved state, or an empty one when the file is missing or unreadable. */
  public static ClientState load(Path folder) {
    ClientState state = new ClientState(folder.resolve(FILE_NAME));
    try {
      if (Files.size(state.file) > MAX_FILE) return state;
      JsonObject json = JsonParser.parseString(Files.readString(state.file, StandardCharsets.UTF_8)).getAsJsonObject();
      state.installationId = validId(json, "installationId");
      state.userId = validId(json, "userId");
    } catch (IOException | JsonParseException | IllegalStateException | UnsupportedOperationException e) {
      // no state yet, or a damaged one: the device starts afresh
    }
    return state;
  }

  public void save() throws IOException {
    JsonObject json = new JsonObject();
    json.addProperty("installationId", installationId);
    json.addProperty("userId", userId);
    Path temporary = file.resolveSibling(FILE_NAME + ".new");
    try (FileChannel out = FileChannel.open(temporary, StandardOpenOption.CREATE, StandardOpenOption.WRITE,
        StandardOpenOption.TRUNCATE_EXISTING)) {
      out.write(StandardCharsets.UTF_8.encode(json.toString()));
      out.force(true);
    }
    Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
  }

  private static String validId(JsonObject json, String key) {
    if (!json.has(key) || !json.get(key).isJsonPrimitive()) return "";
    String id = json.get(key).getAsString();
    return ObjectIds.isValid(id) ? id : "";
  }
}
