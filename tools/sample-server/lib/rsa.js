'use strict';
// RSA in the block form the client speaks: PKCS#1 v1.5, one block per piece.
//
// Requests arrive encrypted with the server's public key: the payload is cut
// into pieces of (B - 11) bytes, each piece is one B-byte block, the blocks
// are concatenated and Base64-encoded. Replies go back the same way with the
// client's public key, after the JSON has been percent-encoded.
//
// Private decryption uses node-forge: Node 20 refuses PKCS#1 v1.5 private
// decryption unless started with a security-revert flag. It is loaded on the
// first decryption so that the server starts quickly.
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const PKCS1_OVERHEAD = 11;

let forge = null;
function loadForge() {
  if (!forge) {
    require('node-forge/lib/rsa');
    require('node-forge/lib/pki');
    forge = require('node-forge/lib/forge');
  }
  return forge;
}

// Base64 of the concatenated blocks; '' for an empty payload (no blocks).
function encryptBlocks(publicKeyPem, payload) {
  const key = crypto.createPublicKey(publicKeyPem);
  const blockSize = key.asymmetricKeyDetails.modulusLength / 8;
  const pieceSize = blockSize - PKCS1_OVERHEAD;
  const blocks = [];
  for (let offset = 0; offset < payload.length; offset += pieceSize) {
    const piece = payload.subarray(offset, Math.min(offset + pieceSize, payload.length));
    blocks.push(crypto.publicEncrypt({ key, padding: crypto.constants.RSA_PKCS1_PADDING }, piece));
  }
  return Buffer.concat(blocks).toString('base64');
}

// A private key able to undo encryptBlocks; decrypt(base64) gives the joined
// plaintext bytes and throws on anything that is not a whole number of good blocks.
class BlockDecryptor {
  constructor(privateKeyPem) {
    const f = loadForge();
    this.key = f.pki.privateKeyFromPem(privateKeyPem);
    this.blockSize = Math.ceil(this.key.n.bitLength() / 8);
  }

  decrypt(base64Text) {
    const cipher = Buffer.from(base64Text, 'base64');
    if (cipher.length % this.blockSize !== 0) {
      throw new Error(`cipher text of ${cipher.length} bytes is not a whole number of ${this.blockSize}-byte blocks`);
    }
    const pieces = [];
    for (let offset = 0; offset < cipher.length; offset += this.blockSize) {
      const block = cipher.subarray(offset, offset + this.blockSize).toString('binary');
      pieces.push(Buffer.from(this.key.decrypt(block, 'RSAES-PKCS1-V1_5'), 'binary'));
    }
    return Buffer.concat(pieces);
  }
}

// The key files the server needs, from the folder the development key script fills.
// A missing file leaves its entry null; the paths that need it then answer with an error.
function loadKeys(dir) {
  const read = (name) => {
    try {
      return fs.readFileSync(path.join(dir, name), 'utf8');
    } catch {
      return null;
    }
  };
  const serverPrivateKey = read('server_private_key.pem');
  const clientPublicKey = read('client_public_key.pem');
  return {
    dir,
    decryptor: serverPrivateKey ? new LazyDecryptor(serverPrivateKey) : null,
    clientPublicKey,
  };
}

// Parses the private key on first use (forge's parser is the slow part of start-up).
class LazyDecryptor {
  constructor(pem) {
    this.pem = pem;
    this.inner = null;
  }

  decrypt(base64Text) {
    if (!this.inner) this.inner = new BlockDecryptor(this.pem);
    return this.inner.decrypt(base64Text);
  }
}

function defaultKeysDir(env = process.env) {
  if (env.QD_KEYS_DIR) return env.QD_KEYS_DIR;
  const dataHome = env.XDG_DATA_HOME || path.join(env.HOME || require('node:os').homedir(), '.local', 'share');
  return path.join(dataHome, 'quorexdurel', 'dev-keys');
}

module.exports = { PKCS1_OVERHEAD, encryptBlocks, BlockDecryptor, loadKeys, defaultKeysDir };
